#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Summons creeps through the scene's EnemySpawnerBossLevel every `interval` seconds of game
// time after `delay`, as a boss does while it fights: an arena that runs without its boss.
class CreepSummoner : public Component {
public:
    float delay = 1;
    float interval = 3;
    int count = 1;

    void Start() override;

private:
    Routine Summon();
};

}  // namespace pk
