/*
 * A weighty body entering sets the flag at once, while one leaving only starts WaitTime, which
 * clears it later; Update drives the platform from that flag.
 */
#include "game/objects/PushButton07.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton07,
                      [](TypeBuilder<PushButton07>& t) { ShuttleFields(PlateFields(t), ShuttleLinks::Required); });

void PushButton07::Update() { Shuttle(ressortdown, Time::deltaTime()); }

void PushButton07::OnTriggerEnter2D(Collider2D* other) {
    if (!motion::IsWeighty(motion::ObjectOf(other))) return;
    PlayPushed();
    ressortdown = true;
}

void PushButton07::OnTriggerExit2D(Collider2D* other) {
    if (!motion::IsWeighty(motion::ObjectOf(other))) return;
    PlayReleased();
    // A new entry does not cancel this: off at 1.0 s and on again at 1.2 s still clears the flag
    // at 1.5 s.
    StartRoutine(WaitTime());
}

Routine PushButton07::WaitTime() {
    co_await WaitSeconds(kReturnDelay);
    if (ressortdown) ressortdown = false;
}

}  // namespace pk
