/*
 * Registers the PushButton04 component with the shared laser plate fields.
 */
#include "game/objects/PushButton04.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton04, [](TypeBuilder<PushButton04>& t) { LaserPlateFields(t); });

}  // namespace pk
