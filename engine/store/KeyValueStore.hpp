#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace pk {

using StoreValue = std::variant<int, float, std::string>;

struct StoreEntry {
    std::string key;
    StoreValue value;
    bool operator==(const StoreEntry&) const = default;
};

// Persistent typed values under string keys. A read of a missing key, or of a key that
// holds another type, returns the caller's default; reads and writes never throw, failures
// go to the log. Called from the main thread only.
class KeyValueStore {
public:
    // Runs after each write that was stored, with the value as stored.
    using WriteObserver = std::function<void(const std::string& key, const StoreValue& value)>;
    // Runs once per key that a delete actually removed: DeleteKey of a present key reports
    // that key, DeleteAll reports every removed key in key order; removing nothing reports
    // nothing.
    using DeleteObserver = std::function<void(const std::string& key)>;

    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int def) const = 0;
    virtual float GetFloat(const std::string& key, float def) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def) const = 0;

    // A write replaces whatever the key held, whatever its type. A NaN float is refused
    // (logged, the key keeps its old value): it could not be read back as the same number.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, sorted by key (byte order).
    virtual std::vector<StoreEntry> All() const = 0;

    void SetWriteObserver(WriteObserver observer) { writeObserver_ = std::move(observer); }
    void SetDeleteObserver(DeleteObserver observer) { deleteObserver_ = std::move(observer); }

protected:
    void NotifyWrite(const std::string& key, const StoreValue& value) const;
    void NotifyDelete(const std::string& key) const;
    bool HasDeleteObserver() const { return static_cast<bool>(deleteObserver_); }
    // False (with an error line) for values the store refuses to keep.
    static bool AcceptFloat(const std::string& key, float value);

private:
    WriteObserver writeObserver_;
    DeleteObserver deleteObserver_;
};

}  // namespace pk
