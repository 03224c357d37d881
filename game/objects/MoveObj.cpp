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

void MoveObj::Start() {
    linked_ = motion::RequireLinks(*this, {{"ObjectMove", static_cast<bool>(ObjectMove)},
                                           {"targetPosition", static_cast<bool>(targetPosition)}});
}

void MoveObj::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player") || !linked_ || !ObjectMove || !targetPosition) return;
    DOMove(TweenSystem::Runner(), ObjectMove->transform(), targetPosition->transform()->position(), durationTime);
}

}  // namespace pk
