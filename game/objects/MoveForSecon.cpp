#include "game/objects/MoveForSecon.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoveForSecon, [](TypeBuilder<MoveForSecon>& t) {
    t.Field("timeMove", &MoveForSecon::timeMove)
        .Field("timeDelay", &MoveForSecon::timeDelay)
        .Field("point1", &MoveForSecon::point1)
        .Required()
        .Field("point2", &MoveForSecon::point2)
        .Required()
        .Field("target", &MoveForSecon::target)
        .Required();
});

void MoveForSecon::Start() {
    if (point1 && point2 && target) StartRoutine(Cycle());  // else one was destroyed since the load
}

Routine MoveForSecon::Cycle() {
    for (;;) {
        // The wait comes first: with timeDelay 3 and timeMove 1, moves start at 3, 6 and 9 seconds
        // and the target rests 2 seconds between them.
        co_await WaitSeconds(timeDelay);
        MoveTo(point1);
        co_await WaitSeconds(timeDelay);
        MoveTo(point2);
    }
}

void MoveForSecon::MoveTo(const Ref<GameObject>& point) {
    // A lost point only skips its own move; the cycle goes on.
    if (!target || !point) return;
    TweenRunner& runner = TweenSystem::Runner();
    // A move still running would only be overwritten by this one; end it instead.
    if (!move_.IsNull()) runner.Kill(move_);
    move_ = DOMove(runner, target->transform(), point->transform()->position(), static_cast<float>(timeMove));
}

}  // namespace pk
