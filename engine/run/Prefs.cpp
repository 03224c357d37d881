/*
 * Chooses the store that saved values go to: that of the current run, or a fallback in memory when
 * no run exists. The fallback behaves like a working store within the process, but logs an error
 * at each change so that lost data does not go unnoticed.
 */
#include "engine/run/Prefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/store/MemoryStore.hpp"

namespace pk {

namespace {
// Reads like any store; every write says that it is lost.
class UnboundStore final : public KeyValueStore {
public:
    int GetInt(const std::string& key, int def) const override { return memory_.GetInt(key, def); }
    float GetFloat(const std::string& key, float def) const override { return memory_.GetFloat(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return memory_.GetString(key, def);
    }
    // The comma runs Lost first, then still applies the change, so later reads see the new value.
    void SetInt(const std::string& key, int value) override { Lost(key), memory_.SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { Lost(key), memory_.SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        Lost(key), memory_.SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return memory_.HasKey(key); }
    void DeleteKey(const std::string& key) override { Lost(key), memory_.DeleteKey(key); }
    void DeleteAll() override { Lost("(all keys)"), memory_.DeleteAll(); }
    std::vector<StoreEntry> All() const override { return memory_.All(); }

private:
    static void Lost(const std::string& key) {
        Log::Error("Store: no save store in this run; the change to '" + key + "' is not saved");
    }
    MemoryStore memory_;
};
}  // namespace

KeyValueStore& Prefs::Get() {
    if (RunContext* c = RunContext::Current()) return c->store();
    // Made on first use and shared by the whole process, so values written outside a run stay
    // visible to later callers outside a run. They are not carried into a context built
    // afterwards.
    static UnboundStore unbound;
    return unbound;
}

}  // namespace pk
