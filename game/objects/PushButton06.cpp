/*
 * Steps target each frame toward one of two points, chosen by the pressed state read from another
 * plate.
 */
#include "game/objects/PushButton06.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"
#include "game/objects/PushButtonUp.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton06, [](TypeBuilder<PushButton06>& t) {
    t.Field("target", &PushButton06::target)
        .Required()
        .Field("pushUP", &PushButton06::pushUP)
        .Required()
        .Field("moveSpeed", &PushButton06::moveSpeed)
        .Field("StartPoint", &PushButton06::StartPoint)
        .Required()
        .Field("EndPoint", &PushButton06::EndPoint)
        .Required();
});

void PushButton06::Update() {
    if (!target || !pushUP || !StartPoint || !EndPoint) return;  // one was destroyed
    // Looked up afresh each frame, so a moved point is followed and a release midway turns the
    // target back from where it is.
    Vec2 goal = (pushUP->ressortdown ? EndPoint : StartPoint)->transform()->position();
    motion::StepToward(target->transform(), goal, moveSpeed * Time::deltaTime());
}

}  // namespace pk
