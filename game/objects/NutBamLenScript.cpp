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

void NutBamLenScript::Start() {
    linked_ = motion::RequireLinks(*this, {{"target", static_cast<bool>(target)},
                                           {"pos1", static_cast<bool>(pos1)},
                                           {"pos2", static_cast<bool>(pos2)}});
}

void NutBamLenScript::FixedUpdate() {
    if (!linked_ || !target || !pos1 || !pos2) return;
    motion::CarryAndTurn(target->transform(), pos1->transform()->position(), pos2->transform()->position(),
                         rotate ? rotate->transform() : nullptr, speed, ressortdown, Time::deltaTime());
}

}  // namespace pk
