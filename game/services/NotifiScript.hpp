#pragma once
#include "game/core/SceneSingleton.hpp"

namespace pk {

struct LocalNotification;

// The gift reminder: a local notification a day after a gift is collected. There is one
// reminder at a time: sending it again replaces the pending one, so collecting two gifts (or
// starting the game again) never stacks reminders.
class NotifiScript : public SceneSingleton<NotifiScript> {
public:
    static constexpr const char* kGiftId = "gift";
    static constexpr int kDelaySeconds = 86400;

    void SendNotif();
    void CancelNotif();
    static LocalNotification GiftReminder();
};

}  // namespace pk
