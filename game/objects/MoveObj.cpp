/*
 * The player's entry starts a tween on another object, aimed at where targetPosition stands at
 * that moment; moving that point later does not redirect it.
 */
#include "game/objects/MoveObj.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoveObj, [](TypeBuilder<MoveObj>& t) {
    t.Field("ObjectMove", &MoveObj::ObjectMove)
        .Required()
        .Field("targetPosition", &MoveObj::targetPosition)
        .Required()
        .Field("durationTime", &MoveObj::durationTime);
});

void MoveObj::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player") || !ObjectMove || !targetPosition) return;
    // The duration is fixed, not the speed, so a shorter way is covered more slowly.
    DOMove(TweenSystem::Runner(), ObjectMove->transform(), targetPosition->transform()->position(), durationTime);
}

}  // namespace pk
