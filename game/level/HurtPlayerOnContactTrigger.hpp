#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Hurts the player when it enters this trigger area, and knocks it away.
class HurtPlayerOnContactTrigger : public Component {
public:
    int damageToGive = 1;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace pk
