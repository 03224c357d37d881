/*
 * The player's entry plays the scream if audioOn allows it and starts HurtLater, which waits and
 * then hurts through HealthManager. A listener held from OnEnable to OnDisable keeps audioOn
 * current.
 */
#include "game/objects/Screaming.hpp"

#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/HealthManager.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Screaming, [](TypeBuilder<Screaming>& t) {
    t.Field("damageToGive", &Screaming::damageToGive).Field("TimeToWait", &Screaming::TimeToWait);
});

void Screaming::OnEnable() {
    audio_ = GameTool::EventDispatcher::RegisterListener(EventID::ActiveAudio, [this](Component*, const EventParam& p) {
        if (auto* on = std::get_if<bool>(&p)) audioOn = *on;
    });
}

// The listener captures this, so its token must not outlive the component's active time.
void Screaming::OnDisable() { audio_.Reset(); }

void Screaming::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player")) return;
    if (audioOn) GameTool::AudioManager::Instance()->Shot("screamingZone");
    StartRoutine(HurtLater());
}

Routine Screaming::HurtLater() {
    // Walking out does not cancel the wait, and two entries 0.2 s apart run two waits and hurt
    // twice.
    co_await WaitSeconds(TimeToWait);
    HealthManager::Instance()->HurtPlayer(static_cast<float>(damageToGive));
}

}  // namespace pk
