#include "game/objects/MovingAuto.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MovingAuto, [](TypeBuilder<MovingAuto>& t) {
    t.Field("Rope", &MovingAuto::Rope)
        .Required()
        .Field("pos1", &MovingAuto::pos1)
        .Required()
        .Field("pos2", &MovingAuto::pos2)
        .Required()
        .Field("time", &MovingAuto::time)
        .Field("checkFrist", &MovingAuto::checkFrist);
});

void MovingAuto::Start() {
    if (!Rope || !pos2) return;  // destroyed since the load
    lift_ =
        DOMoveY(TweenSystem::Runner(), Rope->transform(), pos2->transform()->position().y, static_cast<float>(time));
}

void MovingAuto::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player") || !checkFrist || !Rope || !pos1) return;
    TweenRunner& runner = TweenSystem::Runner();
    // A lift still under way would pull the rope back up once the drop has finished.
    runner.Kill(lift_);
    DOMoveY(runner, Rope->transform(), pos1->transform()->position().y, kDropSeconds);
    checkFrist = false;
}

}  // namespace pk
