#include "game/objects/AutoLaser.hpp"

#include "engine/core/Log.hpp"
#include "game/objects/SpriteBasedLaser.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AutoLaser, [](TypeBuilder<AutoLaser>& t) {
    t.Field("Laser", &AutoLaser::Laser).Field("time1", &AutoLaser::time1).Field("time2", &AutoLaser::time2);
});

void AutoLaser::Start() {
    GameObject* holder = Laser.Get();
    laser_ = Ref<SpriteBasedLaser>(holder ? holder->GetComponentInChildren<SpriteBasedLaser>(true) : nullptr);
    if (!laser_) {
        Log::Error("AutoLaser on '" + name() + "': no laser on " + (holder ? "'" + holder->name() + "' or below it" : "its Laser (not set)"));
        return;
    }
    StartRoutine(Cycle());
}

Routine AutoLaser::Cycle() {
    while (true) {
        co_await WaitSeconds(time1);
        if (SpriteBasedLaser* l = laser_.Get()) l->SetLaserState(false);
        co_await WaitSeconds(time2);
        if (SpriteBasedLaser* l = laser_.Get()) l->SetLaserState(true);
    }
}

}  // namespace pk
