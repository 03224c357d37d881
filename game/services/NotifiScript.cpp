/*
 * Schedules and cancels the gift reminder on the run's notification device; both use kGiftId, so
 * CancelNotif reaches the reminder SendNotif scheduled, and without a current run both do nothing.
 */
#include "game/services/NotifiScript.hpp"

#include "engine/core/Log.hpp"
#include "engine/run/RunContext.hpp"

namespace pk {

PK_REGISTER_COMPONENT(NotifiScript, [](TypeBuilder<NotifiScript>&) {});

LocalNotification NotifiScript::GiftReminder() {
    LocalNotification n;
    n.id = kGiftId;
    n.title = "Pebble Knight";
    n.text = "You have a gift !";
    n.delaySeconds = kDelaySeconds;
    n.smallIcon = "message";
    n.iconColor = "#000000";
    return n;  // icon left empty: the application's own
}

void NotifiScript::SendNotif() {
    RunContext* run = RunContext::Current();
    if (!run) return;
    // A refusal is only logged; the caller is not told.
    if (!run->devices().notifications->Schedule(GiftReminder()))
        Log::Warning("the gift reminder could not be scheduled");
}

void NotifiScript::CancelNotif() {
    if (RunContext* run = RunContext::Current()) run->devices().notifications->Cancel(kGiftId);
}

}  // namespace pk
