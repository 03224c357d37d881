#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/core/EventID.hpp"
#include "game/core/ListenerToken.hpp"

namespace pk {
class Component;
}

namespace pk::GameTool {

// The game's synchronous event bus. Listeners run inside PostEvent, in registration order.
// A listener that throws is dropped with a warning; the others still run. Subscribing hands
// back a ListenerToken, which unsubscribes when reset or destroyed:
//   token_ = EventDispatcher::RegisterListener(EventID::UpdateData, [this](Component*, const EventParam&) { ... });
// The static calls use the run's bus (Default(), kept in the run context); a dispatcher of
// one's own works the same through Listen and Post.
class EventDispatcher {
public:
    using Callback = std::function<void(Component* sender, const EventParam& param)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerToken Listen(EventID id, Callback fn);
    void Post(EventID id, Component* sender = nullptr, const EventParam& param = {});
    // Drops every listener; their tokens then refer to nothing.
    void Clear() { listeners_.clear(); }
    size_t Count(EventID id) const;

    static EventDispatcher& Default();
    static ListenerToken RegisterListener(EventID id, Callback fn) { return Default().Listen(id, std::move(fn)); }
    static void PostEvent(EventID id, Component* sender = nullptr, const EventParam& param = {}) {
        Default().Post(id, sender, param);
    }
    static void ClearAllListener() { Default().Clear(); }
    static size_t ListenerCount(EventID id) { return Default().Count(id); }

private:
    friend class ListenerToken;
    struct Listener {
        uint64_t id;
        Callback fn;
    };
    void Remove(EventID event, uint64_t id);
    void Drop(EventID event, uint64_t id);

    std::map<EventID, std::vector<Listener>> listeners_;
    uint64_t nextId_ = 1;
    // Tokens watch it, so one that outlives its dispatcher knows not to reach it.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace pk::GameTool

namespace pk {

// The sender's shorthand: sender.PostEvent(id, p).
void PostEvent(Component* sender, EventID id, const EventParam& param = {});

}  // namespace pk
