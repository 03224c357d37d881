/*
 * Burns a fuse and then deals the blast in one call. Update alone counts timeLeft down; the blink
 * routine only reads it to set its own pace, so sound and light cannot delay the explosion.
 * Explode reads the centre once and gives the same point to the effect, the push and the damage
 * rays. Push and damage are separate passes: the push goes through walls, while damage needs a
 * clear line to the player.
 */
#include "game/objects/Bomb_Count_Down.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/ScoreManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Bomb_Count_Down, [](TypeBuilder<Bomb_Count_Down>& t) {
    t.Field("Power", &Bomb_Count_Down::Power)
        .Field("animator", &Bomb_Count_Down::animator)
        .Field("check", &Bomb_Count_Down::check)
        .Field("time", &Bomb_Count_Down::time)
        .Field("timeLeft", &Bomb_Count_Down::timeLeft)
        .Field("deathEffect", &Bomb_Count_Down::deathEffect)
        .Field("Player", &Bomb_Count_Down::Player)
        .Field("pointsOnDeath", &Bomb_Count_Down::pointsOnDeath)
        .Field("damageToGive", &Bomb_Count_Down::damageToGive)
        .Field("distanceToBomb", &Bomb_Count_Down::distanceToBomb)
        .Field("blinkLight", &Bomb_Count_Down::blinkLight);
});

namespace {
constexpr float kFlashSeconds = 0.08f;
}  // namespace

void Bomb_Count_Down::OnEnable() {
    // Listens only while enabled. A message that carries no bool leaves check as it was.
    audio_ = GameTool::EventDispatcher::RegisterListener(EventID::ActiveAudio, [this](Component*, const EventParam& p) {
        if (auto* on = std::get_if<bool>(&p)) check = *on;
    });
}

void Bomb_Count_Down::OnDisable() { audio_.Reset(); }

void Bomb_Count_Down::Start() {
    animator = Ref<AnimatorComponent>(GetComponent<AnimatorComponent>());
    if (AnimatorComponent* a = animator.Get()) a->SetTrigger("boom");
    Player = LevelManager::Instance()->player;
    if (GameObject* light = blinkLight.Get()) light->SetActive(false);
    StartRoutine(BlinkLoop());
}

// Quicker as the fuse burns: a fifth of what is left, less two frames.
Routine Bomb_Count_Down::BlinkLoop() {
    while (true) {
        // With 3 s left and frames of 0.02 s, the wait is 0.6 - 0.04 = 0.56 s; with 1 s left it is
        // 0.16 s.
        time = timeLeft / 5 - 2 * Time::deltaTime();
        co_await WaitSeconds(time);
        if (check) GameTool::AudioManager::Instance()->Shot("blink");
        // A routine of its own, so that the time the light stays on is not added to the blink
        // interval.
        if (blinkLight) StartRoutine(Flash());
    }
}

Routine Bomb_Count_Down::Flash() {
    if (GameObject* light = blinkLight.Get()) light->SetActive(true);
    co_await WaitSeconds(kFlashSeconds);
    if (GameObject* light = blinkLight.Get()) light->SetActive(false);
}

void Bomb_Count_Down::Update() {
    if (exploded_) return;
    timeLeft -= Time::deltaTime();
    if (timeLeft < 0) Explode();
}

void Bomb_Count_Down::Explode() {
    // Set first, so that Update cannot set the bomb off a second time while the object still
    // exists.
    exploded_ = true;
    Vec2 centre = transform()->position();
    if (check) GameTool::AudioManager::Instance()->Shot("boom");
    if (!deathEffect.empty()) engine().Instantiate(deathEffect, centre, transform()->rotation());
    ScoreManager::AddPoints(pointsOnDeath);
    engine().Destroy(gameObject());
    // Both calls still use this object's transform through IsOwn, so they rely on Destroy not
    // removing it before this method returns.
    Push(centre);
    DamageRays(centre);
}

// Without this test the bomb would push itself, and its own colliders would stop the rays that
// start at its centre.
bool Bomb_Count_Down::IsOwn(const Collider2D* c) const {
    if (c->transform()->IsChildOf(transform())) return true;
    Rigidbody2D* body = c->attachedRigidbody();
    return body && body->gameObject() == gameObject();
}

// Every body once, in world space, away from the bomb: the more colliders a body has in the
// circle, or however it is turned, the push stays the same.
void Bomb_Count_Down::Push(Vec2 centre) {
    std::vector<Rigidbody2D*> pushed;
    for (Collider2D* c : Physics2D::OverlapCircleAll(centre, distanceToBomb)) {
        Rigidbody2D* body = c->attachedRigidbody();
        if (!body || IsOwn(c) || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        Vec2 d = body->position() - centre;
        // At 3.5 units the factor is 1 - 3.5 / 70 = 0.95, so a Power of 10 gives a force of 950.
        // The lower bound of 0 keeps a body beyond kPushFade from being pulled inward.
        float factor = std::max(0.0f, 1 - d.Length() / kPushFade);
        if (factor > 0) body->AddForce(d.Normalized() * (Power * 100 * factor));
    }
}

// Angles 5, 10 ... 220 taken as radians: all round the circle, in an irregular order. Only
// solid things shelter the player; triggers (coins, zones) do not.
void Bomb_Count_Down::DamageRays(Vec2 centre) {
    for (int i = 0; i < kRayCount; ++i) {
        // A step of 5 radians is about 286.5 degrees, so each ray lies some 73.5 degrees back from
        // the one before.
        float a = 5.0f + 5.0f * static_cast<float>(i);
        Vec2 dir{std::cos(a), std::sin(a)};
        const Collider2D* first = nullptr;
        // Taking the first hit that counts as the nearest relies on the hits being ordered by
        // distance.
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(centre, dir, distanceToBomb)) {
            if (IsOwn(hit.collider) || hit.collider->isTrigger()) continue;
            first = hit.collider;
            break;
        }
        if (!first || !first->CompareTag("Player")) continue;
        HealthManager::Instance()->HurtPlayer(static_cast<float>(damageToGive));
        if (PlayerController* p = Player.Get()) {
            p->knockbackCounter = p->knockbackLength;
            p->knockFromRight = p->transform()->position().x < centre.x;
        }
        // One blast hurts the player at most once, however many rays reach it.
        return;
    }
}

}  // namespace pk
