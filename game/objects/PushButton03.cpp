/*
 * Hands the counting plate's pressed state to Shuttle once per frame, with all three platform
 * links required.
 */
#include "game/objects/PushButton03.hpp"

#include "engine/core/Time.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton03,
                      [](TypeBuilder<PushButton03>& t) { ShuttleFields(PlateFields(t), ShuttleLinks::Required); });

void PushButton03::Update() { Shuttle(ressortdown, Time::deltaTime()); }

}  // namespace pk
