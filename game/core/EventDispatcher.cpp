/*
 * Delivers events to callbacks kept in one shared map from event to listener list. Components
 * register and remove through the free functions at the end, which use the component's address and
 * a slot as the callback's identity. Posting works from a copy of the list but checks each entry
 * against the live one, so callbacks may change the registrations while they run.
 */
#include "game/core/EventDispatcher.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"

namespace pk {

const char* EventName(EventID id) {
    switch (id) {
        case EventID::UpdateData: return "UpdateData";
        case EventID::TrialSkin: return "TrialSkin";
        case EventID::ChangeFlag: return "ChangeFlag";
        case EventID::AddCoins: return "AddCoins";
        case EventID::ActiveAudio: return "ActiveAudio";
    }
    return "?";
}

namespace GameTool {

std::map<EventID, std::vector<EventCallback>>& EventDispatcher::Listeners() {
    // Built on first use, so it can be called during static initialisation of other files.
    static std::map<EventID, std::vector<EventCallback>> listeners;
    return listeners;
}

void EventDispatcher::RegisterListener(EventID id, EventCallback callback) {
    // Duplicates are not filtered: registering the same owner and slot twice makes the callback
    // run twice per post.
    Listeners()[id].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
    auto& all = Listeners();
    auto it = all.find(id);
    if (it == all.end()) {
        Log::Warning(std::string("RemoveListener, event : ") + EventName(id) + ", no listener found");
        return;
    }
    auto& list = it->second;
    for (auto cb = list.begin(); cb != list.end(); ++cb)
        if (cb->SameAs(callback)) {
            // Only the first match goes, so a callback registered twice needs two removals. The
            // break is also required because erase invalidates cb.
            list.erase(cb);
            break;
        }
    // An event without listeners has no map entry; PostEvent relies on this for its warning.
    if (list.empty()) all.erase(it);
}

void EventDispatcher::PostEvent(EventID id, Component* sender, const EventParam& param) {
    auto& all = Listeners();
    auto found = all.find(id);
    if (found == all.end()) {
        Log::Warning(std::string("PostEvent, event : ") + EventName(id) + ", no listener for this event");
        return;
    }
    // The listeners registered when the post began, in order. A listener may remove itself or
    // others while it runs: a removed one is not called, and no other one is skipped.
    std::vector<EventCallback> snapshot = found->second;
    for (const EventCallback& cb : snapshot) {
        // Looked up afresh for each callback, since the previous one may have emptied the list and
        // so erased the map entry, leaving older references dangling.
        auto live = all.find(id);
        if (live == all.end()) break;
        auto& list = live->second;
        auto pos = std::find_if(list.begin(), list.end(), [&](const EventCallback& x) { return x.SameAs(cb); });
        if (pos == list.end()) continue;
        try {
            if (cb.fn) cb.fn(sender, param);
        } catch (const std::exception& e) {
            Log::Warning(std::string("Error when PostEvent : ") + EventName(id) + ", message : " + e.what());
            // The callback may have removed itself before throwing, so both the entry and the
            // listener are searched for again before erasing.
            auto again = all.find(id);
            if (again == all.end()) continue;
            auto& l = again->second;
            auto x = std::find_if(l.begin(), l.end(), [&](const EventCallback& y) { return y.SameAs(cb); });
            if (x != l.end()) l.erase(x);
            if (l.empty()) all.erase(again);
        }
    }
}

void EventDispatcher::ClearAllListener() { Listeners().clear(); }

size_t EventDispatcher::ListenerCount(EventID id) {
    auto& all = Listeners();
    auto it = all.find(id);
    return it == all.end() ? 0 : it->second.size();
}

}  // namespace GameTool

void RegisterListener(Component* listener, EventID id, std::function<void(Component*, const EventParam&)> fn,
                      int slot) {
    GameTool::EventDispatcher::RegisterListener(id, {listener, slot, std::move(fn)});
}

void RemoveListener(Component* listener, EventID id, int slot) {
    // The function can stay empty because SameAs compares only owner and slot.
    GameTool::EventDispatcher::RemoveListener(id, {listener, slot, {}});
}

void PostEvent(Component* sender, EventID id, const EventParam& param) {
    GameTool::EventDispatcher::PostEvent(id, sender, param);
}

}  // namespace pk
