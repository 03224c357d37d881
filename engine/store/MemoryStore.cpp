/*
 * Keeps the entries in an ordered map and tells the base class's observers about changes. The
 * typed setters meet in Set and the typed getters in Get. The map is changed before an observer
 * runs, so an observer that reads the store sees the new state.
 */
#include "engine/store/MemoryStore.hpp"

namespace pk {

template <typename T>
T MemoryStore::Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // No conversion between types: GetFloat on a key holding an int returns the default.
    const T* held = std::get_if<T>(&it->second);
    return held ? *held : def;
}

void MemoryStore::Set(const std::string& key, StoreValue value) {
    auto& slot = values_[key];
    slot = std::move(value);
    NotifyWrite(key, slot);
}

int MemoryStore::GetInt(const std::string& key, int def) const { return Get<int>(key, def); }
float MemoryStore::GetFloat(const std::string& key, float def) const { return Get<float>(key, def); }
std::string MemoryStore::GetString(const std::string& key, const std::string& def) const {
    return Get<std::string>(key, def);
}

void MemoryStore::SetInt(const std::string& key, int value) { Set(key, value); }

void MemoryStore::SetFloat(const std::string& key, float value) {
    if (AcceptFloat(key, value)) Set(key, value);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool MemoryStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) NotifyDelete(key);
}

void MemoryStore::DeleteAll() {
    // Emptied before anyone is told, so an observer may write to the store without disturbing this
    // loop. A moved-from map has unspecified contents, hence the clear.
    auto removed = std::move(values_);
    values_.clear();
    for (const auto& [key, value] : removed) NotifyDelete(key);
}

std::vector<StoreEntry> MemoryStore::All() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace pk
