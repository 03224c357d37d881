#include "game/core/EventDispatcher.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/run/RunContext.hpp"

namespace pk {

const char* EventName(EventID id) {
    switch (id) {
        case EventID::UpdateData:
            return "UpdateData";
        case EventID::TrialSkin:
            return "TrialSkin";
        case EventID::ChangeFlag:
            return "ChangeFlag";
        case EventID::AddCoins:
            return "AddCoins";
        case EventID::ActiveAudio:
            return "ActiveAudio";
    }
    return "?";
}

namespace GameTool {

// One bus per run, in the run context: a test's listeners end with its context.
EventDispatcher& EventDispatcher::Default() { return RunService<EventDispatcher>(); }

ListenerToken EventDispatcher::Listen(EventID id, Callback fn) {
    uint64_t subscription = nextId_++;
    listeners_[id].push_back({subscription, std::move(fn)});
    return ListenerToken(this, life_, id, subscription);
}

void EventDispatcher::Remove(EventID event, uint64_t id) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) {
        Log::Warning(std::string("RemoveListener, event : ") + EventName(event) + ", no listener found");
        return;
    }
    Drop(event, id);
}

void EventDispatcher::Drop(EventID event, uint64_t id) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
    if (pos != list.end()) list.erase(pos);
    if (list.empty()) listeners_.erase(it);
}

void EventDispatcher::Post(EventID id, Component* sender, const EventParam& param) {
    auto found = listeners_.find(id);
    if (found == listeners_.end()) {
        Log::Warning(std::string("PostEvent, event : ") + EventName(id) + ", no listener for this event");
        return;
    }
    // The listeners registered when the post began, in order. A listener may remove itself or
    // others while it runs: a removed one is not called, and no other one is skipped. Each is
    // called through the copy, so one that removes itself is not destroyed while it runs.
    std::vector<Listener> snapshot = found->second;
    for (const Listener& l : snapshot) {
        auto live = listeners_.find(id);
        if (live == listeners_.end()) break;
        auto& list = live->second;
        if (std::none_of(list.begin(), list.end(), [&](const Listener& x) { return x.id == l.id; })) continue;
        try {
            if (l.fn) l.fn(sender, param);
        } catch (const std::exception& e) {
            Log::Warning(std::string("Error when PostEvent : ") + EventName(id) + ", message : " + e.what());
            Drop(id, l.id);
        }
    }
}

size_t EventDispatcher::Count(EventID id) const {
    auto it = listeners_.find(id);
    return it == listeners_.end() ? 0 : it->second.size();
}

}  // namespace GameTool

void PostEvent(Component* sender, EventID id, const EventParam& param) {
    GameTool::EventDispatcher::PostEvent(id, sender, param);
}

}  // namespace pk
