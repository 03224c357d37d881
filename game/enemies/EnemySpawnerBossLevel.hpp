#pragma once
#include <string>
#include <vector>

#include "game/core/SceneSingleton.hpp"

namespace pk {

// Drops creeps into a boss arena when the boss summons them: each at the spawner's height, a
// whole number of units from -10 to 9 to the side. A rolling creep holds still for 1.4 s after
// it appears, and the next one waits for it. At most maxLiveCreeps are about at once; a
// summons beyond that makes nothing, so a long fight cannot fill the arena (or the purse).
class EnemySpawnerBossLevel : public SceneSingleton<EnemySpawnerBossLevel> {
public:
    std::vector<std::string> enemyTemplates;  // prefabs
    int enemySpawnCount = 0;                  // the last request
    int maxLiveCreeps = 4;

    static constexpr float kHold = 1.4f;
    static constexpr int kOffsetMin = -10, kOffsetEnd = 10;  // [min, end)

    void SpawnEnemy(int enemyCount);
    int LiveCreeps();

private:
    Routine SpawnEnemyIE(int enemyCount);
    std::vector<Ref<GameObject>> live_;
};

}  // namespace pk
