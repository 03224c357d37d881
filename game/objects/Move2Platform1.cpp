/*
 * Start records where both platforms stand, then each frame the three levers decide whether the
 * pair steps toward pos1 and pos2 or back to those recorded places.
 */
#include "game/objects/Move2Platform1.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Move2Platform1, [](TypeBuilder<Move2Platform1>& t) {
    LeverPairFields(t)
        .Field("canGat1", &Move2Platform1::canGat1)
        .Required()
        .Field("canGat2", &Move2Platform1::canGat2)
        .Required()
        .Field("canGat3", &Move2Platform1::canGat3)
        .Required();
});

void Move2Platform1::Start() {
    if (!platform1 || !platform2) return;  // destroyed since the load
    start1_ = platform1->transform()->position();
    start2_ = platform2->transform()->position();
}

bool Move2Platform1::CombinationSet() const {
    // The comparisons are strict, so a lever at exactly zero, or a missing one, which also reads
    // 0, breaks the combination.
    return LeverZ(canGat1) > 0 && LeverZ(canGat2) < 0 && LeverZ(canGat3) > 0;
}

void Move2Platform1::Update() {
    if (!pos1 || !pos2) return;  // one was destroyed
    if (CombinationSet())
        MovePair(Pos1(), Pos2(), Time::deltaTime());
    else
        MovePair(start1_, start2_, Time::deltaTime());
}

}  // namespace pk
