/*
 * Alternates a laser between off and on: Start finds it once, inactive objects included, and
 * begins a routine that repeats the two waits without end.
 */
#include "game/objects/AutoLaser.hpp"

#include "game/objects/SpriteBasedLaser.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AutoLaser, [](TypeBuilder<AutoLaser>& t) {
    t.Field("Laser", &AutoLaser::Laser)
        .Required()
        .Field("time1", &AutoLaser::time1)
        .Field("time2", &AutoLaser::time2)
        .Check([](const AutoLaser& a, LinkProblems& out) {
            if (a.Laser && !a.Laser->GetComponentInChildren<SpriteBasedLaser>(true))
                out.Add("Laser", "no laser on \"" + a.Laser->name() + "\" or below it");
        });
});

void AutoLaser::Start() {
    GameObject* holder = Laser.Get();
    laser_ = Ref<SpriteBasedLaser>(holder ? holder->GetComponentInChildren<SpriteBasedLaser>(true) : nullptr);
    if (laser_) StartRoutine(Cycle());
}

Routine AutoLaser::Cycle() {
    while (true) {
        co_await WaitSeconds(time1);
        // The laser is checked again after each wait because it may be destroyed in the meantime;
        // the cycle then runs on without effect.
        if (SpriteBasedLaser* l = laser_.Get()) l->SetLaserState(false);
        co_await WaitSeconds(time2);
        if (SpriteBasedLaser* l = laser_.Get()) l->SetLaserState(true);
    }
}

}  // namespace pk
