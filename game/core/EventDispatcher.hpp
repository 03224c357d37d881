#pragma once
#include <functional>
#include <map>
#include <vector>

#include "game/core/EventID.hpp"

namespace pk {
class Component;
}

namespace pk::GameTool {

// A listener: who registered it and which of its callbacks this is, so that the same callback
// can be removed again (std::function cannot be compared).
struct EventCallback {
    const void* owner = nullptr;
    int slot = 0;
    std::function<void(Component* sender, const EventParam& param)> fn;
    bool SameAs(const EventCallback& o) const { return owner == o.owner && slot == o.slot; }
};

// The game's synchronous event bus. Listeners run inside PostEvent, in registration order.
// A listener that throws is dropped with a warning; the others still run.
class EventDispatcher {
public:
    static void RegisterListener(EventID id, EventCallback callback);
    static void RemoveListener(EventID id, const EventCallback& callback);
    static void PostEvent(EventID id, Component* sender = nullptr, const EventParam& param = {});
    static void ClearAllListener();
    static size_t ListenerCount(EventID id);

private:
    static std::map<EventID, std::vector<EventCallback>>& Listeners();
};

}  // namespace pk::GameTool

namespace pk {

// The component-side shorthands: listener.RegisterListener(id, fn) and sender.PostEvent(id, p).
// slot tells apart several callbacks of one component.
void RegisterListener(Component* listener, EventID id, std::function<void(Component*, const EventParam&)> fn,
                      int slot = 0);
void RemoveListener(Component* listener, EventID id, int slot = 0);
void PostEvent(Component* sender, EventID id, const EventParam& param = {});

}  // namespace pk
