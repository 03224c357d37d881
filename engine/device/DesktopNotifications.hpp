#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.hpp"

namespace pk {

class WallClock;

// The desktop's notifications. What is scheduled is kept in <data folder>/notifications.json
// (id, title, text, icon and the wall-clock second it is due), rewritten by replacement, so
// it outlives the game. The desktop shows nothing by itself while the game is closed: every
// DeliverDue (the app asks at start and every second) shows those that have come due, also
// those whose time passed while the game was closed, through the freedesktop notification
// service (notify-send, started with its arguments as they are, never through a shell), and
// drops them from the schedule.
class DesktopNotifications final : public Notifications {
public:
    struct Entry {
        std::string id, title, text, icon;
        int64_t due = 0;  // RunClock seconds
    };
    // How a due notification is shown; false when it could not be. The default starts
    // notify-send in the desktop session.
    using Shower = std::function<bool(const Entry&)>;
    // Shown for a notification without an icon of its own: the one the game's desktop entry names.
    static constexpr const char* kAppIcon = "applications-games";

    DesktopNotifications(std::string file, const WallClock& clock, Shower show = {});
    bool Schedule(const LocalNotification& n) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;
    int DeliverDue() override;

    // What is pending, in the order it was scheduled.
    const std::vector<Entry>& Pending();
    static bool ShowWithNotifySend(const Entry& e);

private:
    void Load();
    bool Save();

    std::string file_;
    const WallClock& clock_;
    Shower show_;
    std::vector<Entry> entries_;
    bool loaded_ = false;
};

}  // namespace pk
