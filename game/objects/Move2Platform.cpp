/*
 * The component's own object is the lever: while its turn reads above zero both platforms step
 * toward their points, otherwise nothing is moved.
 */
#include "game/objects/Move2Platform.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Move2Platform, [](TypeBuilder<Move2Platform>& t) { LeverPairFields(t); });

void Move2Platform::Update() {
    if (!pos1 || !pos2) return;  // one was destroyed
    if (motion::QuaternionZ(transform()->rotation()) > 0) MovePair(Pos1(), Pos2(), Time::deltaTime());
}

}  // namespace pk
