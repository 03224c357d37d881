#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A trigger area that hurts the enemies ("Enemy" with an EnemyHealthManager) entering it.
class HurtEnemy : public Component {
public:
    int damageToGive = 5;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace pk
