/*
 * Each frame passes the plate's pressed state on to its laser; a failed switch is logged once per
 * component instead of every frame.
 */
#include "game/objects/LaserPlate.hpp"

#include "engine/core/Log.hpp"
#include "game/objects/PlateLaser.hpp"

namespace pk {

void LaserPlate::Update() {
    if (!Laser) return;  // destroyed since the load
    if (!motion::SwitchPlateLaser(Laser.Get(), ressortdown) && !reportedNoLaser_) {
        reportedNoLaser_ = true;
        Log::Error(std::string(typeName()) + " on '" + name() + "': no laser on '" + Laser->name() + "' or below it");
    }
}

}  // namespace pk
