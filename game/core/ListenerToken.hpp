#pragma once
#include <cstdint>
#include <memory>

#include "game/core/EventID.hpp"

namespace pk::GameTool {

class EventDispatcher;

// One listener's subscription to one event of the dispatcher it came from. It unsubscribes
// when reset or destroyed; moving it moves the subscription. A component keeps it as a
// member, fills it in OnEnable and resets it in OnDisable. Once its dispatcher is gone it
// refers to nothing and resetting it does nothing.
class [[nodiscard]] ListenerToken {
public:
    ListenerToken() = default;
    ListenerToken(ListenerToken&& o) noexcept;
    ListenerToken& operator=(ListenerToken&& o) noexcept;
    ListenerToken(const ListenerToken&) = delete;
    ListenerToken& operator=(const ListenerToken&) = delete;
    ~ListenerToken() { Reset(); }

    void Reset();
    // Holds a subscription that has not been reset (its listener may have been dropped since).
    bool Subscribed() const { return id_ != 0; }

private:
    friend class EventDispatcher;
    ListenerToken(EventDispatcher* bus, std::weak_ptr<const char> busLife, EventID event, uint64_t id)
        : bus_(bus), busLife_(std::move(busLife)), event_(event), id_(id) {}

    EventDispatcher* bus_ = nullptr;
    std::weak_ptr<const char> busLife_;
    EventID event_{};
    uint64_t id_ = 0;
};

}  // namespace pk::GameTool
