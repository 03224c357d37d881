#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/store/KeyValueStore.hpp"

namespace pk {

// The store while its file cannot be written (a full disk, a lock held by another program, a
// read-only companion file). The session plays on from memory, starting from what the file
// holds; a write at most once per interval tries the file again, and once it opens, the
// changes of the session go into it and it takes over. Nothing is ever written to the file
// before that, so a healthy save is never replaced by a partial one.
class RetryingStore final : public KeyValueStore {
public:
    using Opener = std::function<std::unique_ptr<KeyValueStore>()>;
    RetryingStore(const std::vector<StoreEntry>& seed, Opener open, std::chrono::milliseconds interval);

    int GetInt(const std::string& key, int def) const override { return current_->GetInt(key, def); }
    float GetFloat(const std::string& key, float def) const override { return current_->GetFloat(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return current_->GetString(key, def);
    }
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return current_->HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<StoreEntry> All() const override { return current_->All(); }

    // True once the file took over.
    bool Saving() const { return saving_; }

private:
    void Adopt(KeyValueStore& store);
    void Changed();

    std::unique_ptr<KeyValueStore> current_;
    bool saving_ = false;
    // What the file must be told once it opens: each key's last value, or nullopt if deleted.
    bool clearAll_ = false;
    std::map<std::string, std::optional<StoreValue>> pending_;
    Opener open_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point lastTry_;
};

}  // namespace pk
