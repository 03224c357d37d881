#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Hurts the player when a solid collision with it begins, and knocks it away.
class HurtPlayerOnContact : public Component {
public:
    int damageToGive = 1;
    void OnCollisionEnter2D(const Collision2D& c) override;
    // The shared contact-damage rule: "dameSfx", the damage, knock-back away from source.
    static void HitPlayer(GameObject* player, Vec2 sourcePos, float damage);
};

}  // namespace pk
