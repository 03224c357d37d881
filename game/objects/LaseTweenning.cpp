/*
 * Start sets the first angle and leaves the endless sweep to the shared tween runner, so nothing
 * here runs per frame.
 */
#include "game/objects/LaseTweenning.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LaseTweenning, [](TypeBuilder<LaseTweenning>& t) {
    t.Field("start", &LaseTweenning::start)
        .Field("end", &LaseTweenning::end)
        .Field("target", &LaseTweenning::target)
        .Required()
        .Field("time", &LaseTweenning::time);
});

void LaseTweenning::Start() {
    if (!target) return;
    Transform* t = target->transform();
    // The tween is given only its end angle, so the turn it sets out from must be in place first.
    t->SetRotation(start.z);
    DORotate(TweenSystem::Runner(), t, end.z, time).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace pk
