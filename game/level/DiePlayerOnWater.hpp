#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Water: hurts the player on contact, without sound or knock-back time.
class DiePlayerOnWater : public Component {
public:
    int damageToGive = 1;
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace pk
