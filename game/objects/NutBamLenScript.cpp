/*
 * Each physics step hands the inherited pressed state to CarryAndTurn, which moves target toward
 * pos1 while the plate is pressed and toward pos2 otherwise. With speed left at 0 the target does
 * not travel.
 */
#include "game/objects/NutBamLenScript.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(NutBamLenScript, [](TypeBuilder<NutBamLenScript>& t) {
    FlagPlateFields(t)
        .Field("target", &NutBamLenScript::target)
        .Required()
        .Field("speed", &NutBamLenScript::speed)
        .Field("pos1", &NutBamLenScript::pos1)
        .Required()
        .Field("pos2", &NutBamLenScript::pos2)
        .Required()
        .Field("rotate", &NutBamLenScript::rotate);
});

void NutBamLenScript::FixedUpdate() {
    if (!target || !pos1 || !pos2) return;  // one was destroyed
    // A null rotate means the target is carried without turning anything.
    motion::CarryAndTurn(target->transform(), pos1->transform()->position(), pos2->transform()->position(),
                         rotate ? rotate->transform() : nullptr, speed, ressortdown, Time::deltaTime());
}

}  // namespace pk
