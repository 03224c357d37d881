/*
 * Resolves names to indices, and index pairs to attachments or cross-fade durations; a missing
 * name or attachment gives -1, a missing mix pair the default.
 */
#include "engine/anim/skeleton/RigData.hpp"

#include <algorithm>

namespace pk {

namespace {
// Scans from the front, so the first match wins. `name` extracts the string to compare, which lets
// one loop serve structs and plain strings.
template <class T, class F>
int IndexOf(const std::vector<T>& items, std::string_view n, F name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (name(items[i]) == n) return static_cast<int>(i);
    return -1;
}
auto ByName = [](const auto& item) -> const std::string& { return item.name; };
auto Self = [](const std::string& s) -> const std::string& { return s; };
}  // namespace

int SkinData::Find(int slot, int name) const {
    auto it = std::lower_bound(
        entries.begin(), entries.end(), std::pair{slot, name},
        [](const Entry& e, std::pair<int, int> k) { return e.slot != k.first ? e.slot < k.first : e.name < k.second; });
    // lower_bound only finds the first entry not below the key: among (0,2), (1,0), (1,3), a
    // search for (1,1) stops at (1,3), so equality must be tested.
    if (it == entries.end() || it->slot != slot || it->name != name) return -1;
    return it->attachment;
}

float MixTable::Get(int from, int to) const {
    for (const Pair& p : pairs_)
        if (p.from == from && p.to == to) return p.duration;
    return defaultMix;
}

// Overwrites an existing pair, so each ordered pair is stored once. The reverse direction is a
// separate entry.
void MixTable::Set(int from, int to, float duration) {
    for (Pair& p : pairs_)
        if (p.from == from && p.to == to) {
            p.duration = duration;
            return;
        }
    pairs_.push_back({from, to, duration});
}

int RigData::FindBone(std::string_view n) const { return IndexOf(bones, n, ByName); }
int RigData::FindSlot(std::string_view n) const { return IndexOf(slots, n, ByName); }
int RigData::FindSkin(std::string_view n) const { return IndexOf(skins, n, ByName); }
int RigData::FindAnimation(std::string_view n) const { return IndexOf(animations, n, ByName); }
int RigData::FindAttachmentName(std::string_view n) const { return IndexOf(attachmentNames, n, Self); }
int RigData::FindEvent(std::string_view n) const { return IndexOf(eventNames, n, Self); }

}  // namespace pk
