#pragma once
#include "game/objects/LaserPlate.hpp"

namespace pk {

// Laser plate: the laser is off while anything at all stands on the plate.
class PushButton02 : public LaserPlate {};

}  // namespace pk
