#include "game/objects/WoodSpikes.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(WoodSpikes, [](TypeBuilder<WoodSpikes>& t) {
    t.Field("wood", &WoodSpikes::wood)
        .Required()
        .Field("time", &WoodSpikes::time)
        .Field("min", &WoodSpikes::min)
        .Field("max", &WoodSpikes::max)
        .Check([](const WoodSpikes& w, LinkProblems& out) {
            if (w.min > w.max) out.Add("min", "is above max");
        });
});

void WoodSpikes::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player")) return;
    triger = true;
    StartRoutine(Rise());
}

Routine WoodSpikes::Rise() {
    for (size_t i = 0; i < wood.size(); ++i) {
        co_await WaitSeconds(time);
        GameObject* spike = wood[i].Get();
        if (!spike) continue;
        float height = engine().random().Range(min, max);
        DOLocalMoveY(TweenSystem::Runner(), spike->transform(), height, time);
    }
    triger = false;
}

}  // namespace pk
