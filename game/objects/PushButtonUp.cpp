/*
 * Passes the pressed state and both end positions to CarryAndTurn in every physics step, with
 * Accepts limiting the counted load to weighty objects.
 */
#include "game/objects/PushButtonUp.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButtonUp, [](TypeBuilder<PushButtonUp>& t) {
    PlateFields(t)
        .Field("target", &PushButtonUp::target)
        .Required()
        .Field("speed", &PushButtonUp::speed)
        .Field("pos1", &PushButtonUp::pos1)
        .Required()
        .Field("pos2", &PushButtonUp::pos2)
        .Required()
        .Field("rotate", &PushButtonUp::rotate);
});

bool PushButtonUp::Accepts(Collider2D* other) const { return motion::IsWeighty(motion::ObjectOf(other)); }

void PushButtonUp::FixedUpdate() {
    if (!target || !pos1 || !pos2) return;  // one was destroyed
    // Positions are read each step, so ends that move are followed; without a gear the null simply
    // means that only the load moves.
    motion::CarryAndTurn(target->transform(), pos1->transform()->position(), pos2->transform()->position(),
                         rotate ? rotate->transform() : nullptr, speed, ressortdown, Time::deltaTime());
}

}  // namespace pk
