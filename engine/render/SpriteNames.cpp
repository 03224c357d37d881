/*
 * Hands out sprite ids in order of first use from one table for the whole process. The id is the
 * name's position in the deque and the map leads back from name to id, so both are changed
 * together under the exclusive lock. Nothing is removed, which keeps ids and returned references
 * valid.
 */
#include "engine/render/SpriteNames.hpp"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace pk {
namespace {
// is_transparent lets find take a string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Shared by every thread: the art is packed off the game thread at start-up.
struct Table {
    std::shared_mutex mutex;
    std::unordered_map<std::string, SpriteId, NameHash, std::equal_to<>> ids;
    // One entry exists from the start, so the first interned name gets id 1.
    std::deque<std::string> names{""};  // deque: references stay valid as it grows
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

SpriteId SpriteNames::Intern(std::string_view name) {
    if (name.empty()) return 0;
    Table& t = table();
    {
        std::shared_lock lock(t.mutex);
        auto it = t.ids.find(name);
        if (it != t.ids.end()) return it->second;
    }
    std::unique_lock lock(t.mutex);
    // Looks again because another thread may have added the name between the two locks.
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    auto id = static_cast<SpriteId>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

SpriteId SpriteNames::Find(std::string_view name) {
    Table& t = table();
    std::shared_lock lock(t.mutex);
    auto it = t.ids.find(name);
    return it == t.ids.end() ? 0 : it->second;
}

const std::string& SpriteNames::Name(SpriteId id) {
    Table& t = table();
    std::shared_lock lock(t.mutex);
    return id < t.names.size() ? t.names[id] : t.names[0];
}

SpriteId SpriteNames::count() {
    Table& t = table();
    std::shared_lock lock(t.mutex);
    return static_cast<SpriteId>(t.names.size());
}

}  // namespace pk
