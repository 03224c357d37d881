#pragma once
#include <map>

#include "engine/store/KeyValueStore.hpp"

namespace pk {

// The store kept in memory only: for tests, and the stand-in when no save file can be used.
class MemoryStore final : public KeyValueStore {
public:
    int GetInt(const std::string& key, int def) const override;
    float GetFloat(const std::string& key, float def) const override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<StoreEntry> All() const override;

private:
    template <typename T>
    T Get(const std::string& key, const T& def) const;
    void Set(const std::string& key, StoreValue value);

    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace pk
