#include "engine/store/KeyValueStore.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace pk {

void KeyValueStore::NotifyWrite(const std::string& key, const StoreValue& value) const {
    if (!writeObserver_) return;
    // A copy, so an observer that replaces itself does not destroy the function it runs in.
    WriteObserver observer = writeObserver_;
    observer(key, value);
}

void KeyValueStore::NotifyDelete(const std::string& key) const {
    if (!deleteObserver_) return;
    DeleteObserver observer = deleteObserver_;
    observer(key);
}

bool KeyValueStore::AcceptFloat(const std::string& key, float value) {
    if (!std::isnan(value)) return true;
    Log::Error("Store: refused to save NaN under key '" + key + "'; the key keeps its old value");
    return false;
}

}  // namespace pk
