/*
 * Runs an endless routine that asks the boss level's spawner for creeps. With the default delay of
 * 1 and interval of 3, the calls come about 1, 4 and 7 seconds after Start.
 */
#include "game/enemies/CreepSummoner.hpp"

#include "game/enemies/EnemySpawnerBossLevel.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CreepSummoner, [](TypeBuilder<CreepSummoner>& t) {
    t.Field("delay", &CreepSummoner::delay)
        .Field("interval", &CreepSummoner::interval)
        .Field("count", &CreepSummoner::count)
        .Check([](const CreepSummoner& s, LinkProblems& out) {
            // The loop has no other pause between two summons.
            if (s.interval <= 0) out.Add("interval", "must be above 0 seconds");
        });
});

void CreepSummoner::Start() { StartRoutine(Summon()); }

Routine CreepSummoner::Summon() {
    co_await WaitSeconds(delay);
    while (true) {
        EnemySpawnerBossLevel::Instance()->SpawnEnemy(count);
        co_await WaitSeconds(interval);
    }
}

}  // namespace pk
