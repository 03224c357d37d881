#include "game/objects/LaseTweenning.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LaseTweenning, [](TypeBuilder<LaseTweenning>& t) {
    t.Field("start", &LaseTweenning::start)
        .Field("end", &LaseTweenning::end)
        .Field("target", &LaseTweenning::target)
        .Field("time", &LaseTweenning::time);
});

void LaseTweenning::Start() {
    if (!motion::RequireLinks(*this, {{"target", static_cast<bool>(target)}})) return;
    Transform* t = target->transform();
    t->SetRotation(start.z);
    DORotate(TweenSystem::Runner(), t, end.z, time).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace pk
