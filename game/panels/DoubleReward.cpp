/*
 * Adds the attempt's score to the stored coins when a rewarded advert succeeds. A click sets
 * waiting_ while the advert is out, and a paid one sets used_ for good, so further clicks only
 * play the sound.
 */
#include "game/panels/DoubleReward.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/level/LevelManager.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(DoubleReward, [](TypeBuilder<DoubleReward>& t) { t.Field("button", &DoubleReward::button); });

void DoubleReward::Awake() {
    if (!button) button = Ref<Button>(GetComponent<Button>());
    if (Button* b = button.Get()) b->onClick.AddListener([this] { DoubleAds(); });
}

void DoubleReward::DoubleAds() {
    GameTool::AudioManager::Instance()->Shot("button");
    if (used_ || waiting_) return;
    waiting_ = true;
    // The advert may answer after this component is gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    Ref<DoubleReward> self(this);
    SDK::Instance()->ShowReward([self](bool ok) {
        DoubleReward* d = self.Get();
        if (!d) return;
        d->waiting_ = false;
        // A refused advert leaves used_ false, so the player can try again.
        if (!ok || d->used_) return;
        d->used_ = true;
        GameData::SetCoin(GameData::Coin() + LevelManager::Instance()->score);
        if (Button* b = d->button.Get()) b->interactable = false;
        GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
    });
}

}  // namespace pk
