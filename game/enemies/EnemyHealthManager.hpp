#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class PlayerController;

// An enemy's hit points. At 0 it dies once: sounds, the player laughs, the attempt earns 100
// coins (once per level, across respawns), the death effect plays and the enemy goes.
class EnemyHealthManager : public Component {
public:
    int enemyHealth = 4;
    std::string deathEffect;  // prefab, removed after 1 s
    Ref<PlayerController> player;
    bool Posted = false;

    void Start() override;
    void giveDamage(int damageToGive);
    void CheckHeath();
};

}  // namespace pk
