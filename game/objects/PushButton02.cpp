/*
 * Registers a plate whose behaviour comes wholly from its LaserPlate base.
 */
#include "game/objects/PushButton02.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton02, [](TypeBuilder<PushButton02>& t) { LaserPlateFields(t); });

}  // namespace pk
