/*
 * Passes the pressed flag kept by the counting base to the laser on each frame.
 */
#include "game/objects/LaserPlate.hpp"

#include "engine/core/Log.hpp"
#include "game/objects/ObjectMotion.hpp"
#include "game/objects/PlateLaser.hpp"

namespace pk {

void LaserPlate::Start() { linked_ = motion::RequireLinks(*this, {{"Laser", static_cast<bool>(Laser)}}); }

void LaserPlate::Update() {
    if (!linked_ || !Laser) return;
    // The switch comes first in the condition so that it is still tried after the error has been
    // logged once.
    if (!motion::SwitchPlateLaser(Laser.Get(), ressortdown) && !reportedNoLaser_) {
        reportedNoLaser_ = true;
        Log::Error(std::string(typeName()) + " on '" + name() + "': no laser on '" + Laser->name() + "' or below it");
    }
}

}  // namespace pk
