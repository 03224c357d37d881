/*
 * SpawnEnemy starts a routine that makes the requested creeps one after another, each of a random
 * kind at a random offset. The routine disables a new creep's RoundEnemyMove, waits, then enables
 * it before going on. live_ is shared by all summons, so overlapping ones count against the same
 * cap.
 */
#include "game/enemies/EnemySpawnerBossLevel.hpp"

#include <algorithm>

#include "game/enemies/RoundEnemyMove.hpp"

namespace pk {

PK_REGISTER_COMPONENT(EnemySpawnerBossLevel, [](TypeBuilder<EnemySpawnerBossLevel>& t) {
    t.Field("enemyTemplates", &EnemySpawnerBossLevel::enemyTemplates)
        .Field("maxLiveCreeps", &EnemySpawnerBossLevel::maxLiveCreeps)
        .Check([](const EnemySpawnerBossLevel& s, LinkProblems& out) {
            if (s.enemyTemplates.empty()) out.Add("enemyTemplates", "no creep prefab to spawn");
            for (const std::string& name : s.enemyTemplates)
                if (name.empty()) out.Add("enemyTemplates", "an empty prefab name");
        });
});

void EnemySpawnerBossLevel::SpawnEnemy(int enemyCount) { StartRoutine(SpawnEnemyIE(enemyCount)); }

int EnemySpawnerBossLevel::LiveCreeps() {
    // Destroyed creeps read as null and are dropped, which frees their places under the cap.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Ref<GameObject>& c) { return !c; }), live_.end());
    return static_cast<int>(live_.size());
}

Routine EnemySpawnerBossLevel::SpawnEnemyIE(int enemyCount) {
    enemySpawnCount = enemyCount;
    for (int i = 0; i < enemyCount; ++i) {
        // Skipped creeps are not made up later: with 3 of 4 alive, a call for 3 makes one and
        // drops the other two, unless a place frees during its hold.
        if (enemyTemplates.empty() || LiveCreeps() >= maxLiveCreeps) continue;
        Random& random = engine().random();
        const std::string& kind =
            enemyTemplates[static_cast<size_t>(random.Range(0, static_cast<int>(enemyTemplates.size())))];
        int d = random.Range(kOffsetMin, kOffsetEnd);
        Vec2 here = transform()->position();
        GameObject* creep = engine().Instantiate(kind, {here.x + static_cast<float>(d), here.y}, 0, transform());
        if (!creep) continue;
        live_.emplace_back(creep);
        RoundEnemyMove* move = creep->GetComponent<RoundEnemyMove>();
        if (!move) continue;
        move->SetEnabled(false);
        // The creep can be destroyed during the wait, so a Ref is kept across it, not the raw
        // pointer.
        Ref<RoundEnemyMove> held(move);
        co_await WaitSeconds(kHold);
        // Gone meanwhile (stomped, blown up): the next one follows as usual.
        if (RoundEnemyMove* still = held.Get()) still->SetEnabled(true);
    }
}

}  // namespace pk
