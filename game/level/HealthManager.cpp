/*
 * Holds the attempt's health from wake-up until it runs out. HurtPlayer subtracts damage, redraws
 * the bar as a share of the starting value and, on the emptying hit, hands over to LevelManager's
 * death routine. The avatar is set at wake-up and again on each TrialSkin event while enabled.
 */
#include "game/level/HealthManager.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/level/LevelManager.hpp"
#include "game/services/AnalyticsService.hpp"

namespace pk {

PK_REGISTER_COMPONENT(HealthManager, [](TypeBuilder<HealthManager>& t) {
    t.Field("AvatarIamge", &HealthManager::AvatarIamge)
        .Field("avatarSprite", &HealthManager::avatarSprite)
        .Field("controllerUI", &HealthManager::controllerUI)
        .Field("visualHealth", &HealthManager::visualHealth);
});

void HealthManager::OnAwake() {
    float h = static_cast<float>(GameData::HeathPlayer());
    currentHealth = h;
    startHeath = h;
    ShowAvatar();
    isPlaying = true;
}

void HealthManager::OnEnable() {
    trialSkin_ = GameTool::EventDispatcher::RegisterListener(EventID::TrialSkin,
                                                             [this](Component*, const EventParam&) { ShowAvatar(); });
}

// The listener captures this, so it is released as soon as the component is disabled.
void HealthManager::OnDisable() { trialSkin_.Reset(); }

void HealthManager::ShowAvatar() {
    Image* img = AvatarIamge.Get();
    int skin = GameData::SelectedSkin();
    if (img && skin >= 0 && skin < static_cast<int>(avatarSprite.size()))
        img->sprite = avatarSprite[static_cast<size_t>(skin)];
}

void HealthManager::HurtPlayer(float damageToGive) {
    // Cleared on the fatal hit, so further hits during the death pause cannot start a second Rewin
    // and cost another life.
    if (!isPlaying) return;
    // The settings toggle shows the stored value as its switched-on state: on means vibrate.
    if (GameData::Vibration()) Input::Get().Vibrate(200);
    currentHealth -= damageToGive;
    HandleHealthBar();
    if (currentHealth <= 0) {
        isPlaying = false;
        // Damage 3 at health 1 gives -2; the clamp and second redraw leave the bar at 0.
        currentHealth = 0;
        HandleHealthBar();
        LevelManager::Instance()->Rewin();
        AnalyticsService::LogEvent("Level_Failed_" + std::to_string(PlayedLevel::Get() + 1));
    }
}

void HealthManager::HandleHealthBar() {
    if (Image* bar = visualHealth.Get()) bar->fillAmount = startHeath > 0 ? currentHealth / startHeath : 0;
}

}  // namespace pk
