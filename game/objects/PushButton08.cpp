#include "game/objects/PushButton08.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton08, [](TypeBuilder<PushButton08>& t) {
    PlateFields(t)
        .Field("platform", &PushButton08::platform)
        .Required()
        .Field("duration", &PushButton08::duration)
        .Field("delayTime", &PushButton08::delayTime)
        .Field("EndPoint", &PushButton08::EndPoint)
        .Required();
});

void PushButton08::OnTriggerEnter2D(Collider2D* other) {
    if (!motion::IsWeighty(motion::ObjectOf(other))) return;
    PlayPushed();
    if (!platform || !EndPoint) return;  // one was destroyed
    // The goal is where EndPoint is now; earlier tweens are left to finish, this one takes over.
    DOMove(TweenSystem::Runner(), platform->transform(), EndPoint->transform()->position(), duration)
        .SetDelay(delayTime);
}

void PushButton08::OnTriggerExit2D(Collider2D* other) {
    if (!motion::IsWeighty(motion::ObjectOf(other))) return;
    PlayReleased();
}

}  // namespace pk
