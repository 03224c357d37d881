#include "game/objects/AutoMovePlatform.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AutoMovePlatform, [](TypeBuilder<AutoMovePlatform>& t) {
    t.Field("endPos", &AutoMovePlatform::endPos)
        .Required()
        .Field("delayTime", &AutoMovePlatform::delayTime)
        .Field("durationTime", &AutoMovePlatform::durationTime);
});

void AutoMovePlatform::Start() {
    if (!motion::RequireLinks(*this, {{"endPos", static_cast<bool>(endPos)}})) return;
    DOMove(TweenSystem::Runner(), transform(), endPos->transform()->position(), durationTime)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(delayTime);
}

}  // namespace pk
