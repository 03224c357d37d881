#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A platform held still by a gravity scale of 0 that starts to fall when the player lands
// on it.
class PlatformFallDown : public Component {
public:
    float gravityScaleValue = 1;

    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace pk
