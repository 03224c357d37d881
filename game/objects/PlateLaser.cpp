/*
 * Looks up a laser through a holder on every call and gives it the opposite of the pressed state.
 */
#include "game/objects/PlateLaser.hpp"

#include "engine/core/GameObject.hpp"
#include "game/objects/SpriteBasedLaser.hpp"

namespace pk::motion {

bool SwitchPlateLaser(GameObject* holder, bool pressed) {
    auto* laser = holder ? holder->GetComponentInChildren<SpriteBasedLaser>() : nullptr;
    if (!laser) return false;
    laser->SetLaserState(!pressed);
    return true;
}

}  // namespace pk::motion
