/*
 * Counts the player's colliders in the water and keeps at most one delayed hit running. Entering
 * raises the count, staying starts the hit, and the exit that brings the count to zero cancels it.
 */
#include "game/objects/Water.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/HealthManager.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Water, [](TypeBuilder<Water>& t) {
    t.Field("damageToGive", &Water::damageToGive).Field("TimeToWait", &Water::TimeToWait);
});

namespace {
bool IsPlayer(Collider2D* c) {
    GameObject* go = motion::ObjectOf(c);
    return go && go->CompareTag("Player");
}
}  // namespace

void Water::OnEnable() {
    audio_ = GameTool::EventDispatcher::RegisterListener(EventID::ActiveAudio, [this](Component*, const EventParam& p) {
        if (auto* on = std::get_if<bool>(&p)) check = *on;
    });
}

void Water::OnDisable() {
    audio_.Reset();
    playerParts_ = 0;
}

void Water::OnTriggerEnter2D(Collider2D* other) {
    if (check) GameTool::AudioManager::Instance()->Shot("water");
    if (IsPlayer(other)) ++playerParts_;
}

void Water::OnTriggerStay2D(Collider2D* other) {
    // Stay callbacks repeat while the player is inside, so the pending test stops them piling up
    // hits; once a hit has landed, the next callback starts another wait.
    if (!IsPlayer(other) || hitPending()) return;
    hit_ = StartRoutine(HitLater());
}

void Water::OnTriggerExit2D(Collider2D* other) {
    if (!IsPlayer(other)) return;
    // With two player colliders inside, the first to leave takes the count from 2 to 1 and the hit
    // goes on. The floor at zero matters because OnDisable clears the count.
    if (playerParts_ > 0) --playerParts_;
    if (playerParts_ == 0) StopRoutine(hit_);
}

bool Water::hitPending() const { return engine().routines().IsRunning(hit_); }

Routine Water::HitLater() {
    co_await WaitSeconds(TimeToWait);
    HealthManager::Instance()->HurtPlayer(static_cast<float>(damageToGive));
}

}  // namespace pk
