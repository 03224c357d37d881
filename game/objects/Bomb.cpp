/*
 * Runs a single explosion as one timed routine: wait, blink, hide, blast, remove. A second routine
 * beside it makes the blink sound and has no end of its own. The spawned effect is a separate
 * object, so it is not removed with the bomb.
 */
#include "game/objects/Bomb.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Bomb, [](TypeBuilder<Bomb>& t) {
    t.Field("circle", &Bomb::circle).Required().Field("bombEffect", &Bomb::bombEffect);
});

namespace {
constexpr float kFirstBlink = 1.0f;
constexpr float kBlinkInterval = 0.2f;
constexpr float kVanishToBlast = 0.1f;
constexpr float kBlastOpen = 0.1f;

void ClearSprite(GameObject* go) {
    if (auto* sr = go ? go->GetComponent<SpriteRenderer>() : nullptr) sr->SetSprite("");
}
}  // namespace

void Bomb::Start() { StartRoutine(Countdown()); }

// Ends with the object: destroying the bomb stops it.
Routine Bomb::BlinkLoop() {
    while (true) {
        co_await WaitSeconds(kBlinkInterval);
        GameTool::AudioManager::Instance()->Shot("blink");
    }
}

Routine Bomb::Countdown() {
    co_await WaitSeconds(kFirstBlink);
    // Started without being awaited, so the countdown goes on beside it. The loop waits before it
    // sounds: the first blink comes 1 + 0.2 = 1.2 s after the start.
    StartRoutine(BlinkLoop());
    // Whole seconds, 3 or 4: the bomb lives 4.2 s or 5.2 s.
    co_await WaitSeconds(static_cast<float>(engine().random().Range(3, 5)));
    ClearSprite(gameObject());
    if (transform()->childCount() > 0) ClearSprite(transform()->GetChild(0)->gameObject());
    co_await WaitSeconds(kVanishToBlast);
    if (CircleCollider2D* c = circle.Get()) c->SetEnabled(true);
    if (!bombEffect.empty()) engine().Instantiate(bombEffect, transform()->position(), transform()->rotation());
    GameTool::AudioManager::Instance()->Shot("boom");
    // Leaves the blast area open long enough for physics to report contacts before the object
    // goes.
    co_await WaitSeconds(kBlastOpen);
    engine().Destroy(gameObject());
}

}  // namespace pk
