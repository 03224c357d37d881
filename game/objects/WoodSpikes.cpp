/*
 * The player's entry starts a coroutine that goes through the stakes in list order and gives each
 * a tween to a random local height. A stake with a kinematic body is moved through that body, any
 * other through its transform.
 */
#include "game/objects/WoodSpikes.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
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
        // The wait comes before the stake, so with time at 0.2 the first starts about 0.2 seconds
        // after entry and the third about 0.6. An empty entry still uses up its wait.
        co_await WaitSeconds(time);
        GameObject* spike = wood[i].Get();
        if (!spike) continue;
        Rise(spike, engine().random().Range(min, max));
    }
    triger = false;
}

// A kinematic stake is moved by its body, so that it pushes up a player standing on it (one
// touch) instead of jumping into it step after step.
void WoodSpikes::Rise(GameObject* spike, float height) {
    Transform* t = spike->transform();
    auto* body = spike->GetComponent<Rigidbody2D>();
    if (!body || body->bodyType() != RigidbodyType2D::Kinematic) {
        DOLocalMoveY(TweenSystem::Runner(), t, height, time);
        return;
    }
    // The tween runs on after this call returns, so it holds a Ref and looks the body up again at
    // each step.
    Ref<Rigidbody2D> rb(body);
    TweenSystem::Runner().To(
        LifeOf(t), t, [t] { return t->localPosition().y; },
        [t, rb](float y) {
            Vec2 local{t->localPosition().x, y};
            // The tween works in local height but MovePosition needs a world position: under an
            // unrotated, unscaled parent at y 3, local 0.5 becomes 3.5.
            Vec2 world = t->parent() ? t->parent()->TransformPoint(local) : local;
            if (Rigidbody2D* b = rb.Get()) b->MovePosition(world);
        },
        height, time);
}

}  // namespace pk
