/*
 * Moves and ends subscriptions. An id of 0 marks an empty token, so a moved-from or reset one does
 * nothing when destroyed.
 */
#include "game/core/ListenerToken.hpp"

#include <utility>

#include "game/core/EventDispatcher.hpp"

namespace pk::GameTool {

ListenerToken::ListenerToken(ListenerToken&& o) noexcept
    : bus_(std::exchange(o.bus_, nullptr)),
      busLife_(std::move(o.busLife_)),
      event_(o.event_),
      id_(std::exchange(o.id_, 0)) {}

ListenerToken& ListenerToken::operator=(ListenerToken&& o) noexcept {
    if (this != &o) {
        // Ends the subscription held so far; overwriting it would leave its listener registered
        // with no token to remove it.
        Reset();
        bus_ = std::exchange(o.bus_, nullptr);
        busLife_ = std::move(o.busLife_);
        event_ = o.event_;
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void ListenerToken::Reset() {
    if (id_ == 0) return;
    // The token is emptied before the bus is called, so a nested Reset returns at once.
    uint64_t id = std::exchange(id_, 0);
    EventDispatcher* bus = std::exchange(bus_, nullptr);
    bool alive = !busLife_.expired();
    busLife_.reset();
    if (alive) bus->Remove(event_, id);
}

}  // namespace pk::GameTool
