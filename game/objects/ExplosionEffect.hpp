#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// The part of a blast the player feels rather than sees: it shakes the camera with a named
// preset (content/shake_presets.json) when it appears and removes its object once its flash,
// debris and smoke have played out.
class ExplosionEffect : public Component {
public:
    std::string shakePreset = "SmallExplosion";  // "" for none
    float lifetime = 2;                          // seconds of game time

    void Start() override;
};

}  // namespace pk
