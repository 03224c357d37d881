/*
 * Hands the whole motion to one tween made in Start, so no work is done here per frame.
 */
#include "game/objects/AutoMovePlatform.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AutoMovePlatform, [](TypeBuilder<AutoMovePlatform>& t) {
    t.Field("endPos", &AutoMovePlatform::endPos)
        .Required()
        .Field("delayTime", &AutoMovePlatform::delayTime)
        .Field("durationTime", &AutoMovePlatform::durationTime);
});

void AutoMovePlatform::Start() {
    if (!endPos) return;  // destroyed since the load
    // -1 means loops without end, and Yoyo runs every second one backwards: a durationTime of 1
    // gives 2 seconds there and back.
    DOMove(TweenSystem::Runner(), transform(), endPos->transform()->position(), durationTime)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(delayTime);
}

}  // namespace pk
