#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// Plays a clip when the player bumps into the object; no damage.
class DamageSounds : public Component {
public:
    std::string damageSfx;
    float damageSfxVolume = 1;
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace pk
