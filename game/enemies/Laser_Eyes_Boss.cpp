/*
 * Each enable kills the running swing, puts the target at start.z and begins an endless linear
 * yoyo to end.z; swing_ holds the handle needed to kill it. Only the z angles are used.
 */
#include "game/enemies/Laser_Eyes_Boss.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Laser_Eyes_Boss, [](TypeBuilder<Laser_Eyes_Boss>& t) {
    t.Field("start", &Laser_Eyes_Boss::start)
        .Field("end", &Laser_Eyes_Boss::end)
        .Field("target", &Laser_Eyes_Boss::target)
        .Required()
        .Field("time", &Laser_Eyes_Boss::time);
});

void Laser_Eyes_Boss::OnEnable() { StartLaser(); }

void Laser_Eyes_Boss::StopSwing() {
    if (!swing_.IsNull()) TweenSystem::Runner().Kill(swing_);
    swing_ = {};
}

void Laser_Eyes_Boss::StartLaser() {
    // Endless swings would pile up, one per enable, each turning the target its own way.
    StopSwing();
    GameObject* t = target.Get();
    if (!t) return;
    // The first leg has to begin at start, wherever the killed swing left the target.
    t->transform()->SetRotation(start.z);
    swing_ =
        DORotate(TweenSystem::Runner(), t->transform(), end.z, time).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace pk
