/*
 * Start launches one endless routine that puts an active copy of stoneFly at spawn's current
 * position, with rotation 0, after each wait.
 */
#include "game/objects/SpawnStone.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SpawnStone, [](TypeBuilder<SpawnStone>& t) {
    t.Field("stoneFly", &SpawnStone::stoneFly)
        .Required()
        .Field("spawn", &SpawnStone::spawn)
        .Required()
        .Field("time", &SpawnStone::time)
        .Check([](const SpawnStone& s, LinkProblems& out) {
            if (s.time < 1) out.Add("time", "must be at least 1 (whole seconds), or stones come every frame");
        });
});

void SpawnStone::Start() { StartRoutine(Spawning()); }

Routine SpawnStone::Spawning() {
    while (true) {
        // At the head of the loop, so a round skipped because a link is gone still waits its full
        // time; with time at 3 the first stone comes 3 s after the start.
        co_await WaitSeconds(static_cast<float>(time));
        GameObject* original = stoneFly.Get();
        GameObject* at = spawn.Get();
        if (!original || !at) continue;
        if (GameObject* copy = engine().Instantiate(original, at->transform()->position(), 0)) copy->SetActive(true);
    }
}

}  // namespace pk
