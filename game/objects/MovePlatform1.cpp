/*
 * A routine places the platform, waits out the start delay and builds one looping sequence, which
 * then runs without further code here. Both end positions are read once, after the delay, so
 * moving the points later does not change the path.
 */
#include "game/objects/MovePlatform1.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MovePlatform1, [](TypeBuilder<MovePlatform1>& t) {
    t.Field("platform", &MovePlatform1::platform)
        .Required()
        .Field("timeMove", &MovePlatform1::timeMove)
        .Field("downWaitingDelay", &MovePlatform1::downWaitingDelay)
        .Field("topWaitingDelay", &MovePlatform1::topWaitingDelay)
        .Field("delayStart", &MovePlatform1::delayStart)
        .Field("efect", &MovePlatform1::efect)
        .Field("StartPoint", &MovePlatform1::StartPoint)
        .Required()
        .Field("EndPoint", &MovePlatform1::EndPoint)
        .Required();
});

void MovePlatform1::Start() {
    if (platform && StartPoint && EndPoint) StartRoutine(Run());  // else one was destroyed since the load
}

Routine MovePlatform1::Run() {
    Transform* mover = platform->transform();
    mover->SetPosition(StartPoint->transform()->position());
    // Real time: the delay runs out even while the game is paused.
    co_await WaitRealSeconds(delayStart);
    // Any of the three may have been destroyed during the wait.
    if (!platform || !StartPoint || !EndPoint) co_return;
    Vec2 top = StartPoint->transform()->position();
    Vec2 bottom = EndPoint->transform()->position();
    TweenRunner& runner = TweenSystem::Runner();
    // The callback captures this copy of the reference, so it does not depend on the component
    // itself.
    Ref<ParticleSystem> dust = efect;
    Sequence s = runner.NewSequence(platform->Life(), mover);
    // downWaitingDelay is spent at the top, before the drop, and topWaitingDelay at the bottom.
    // With 1 and 2 seconds and timeMove 3, a loop lasts 1 + 3 + 2 + 3 = 9 seconds.
    s.AppendInterval(downWaitingDelay)
        .Append(DOMove(runner, mover, bottom, timeMove).SetEase(Ease::InExpo))
        .AppendCallback([dust] {
            if (dust) dust->Play();
        })
        .AppendInterval(topWaitingDelay)
        .Append(DOMove(runner, mover, top, timeMove).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart);
}

}  // namespace pk
