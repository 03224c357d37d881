/*
 * Asks SDK for a rewarded video and posts UpdateData only when the outcome is true.
 */
#include "game/services/ADSManager.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ADSManager, nullptr);

void ADSManager::ShowRewardBasedVideo() {
    // The callback holds its own Ref, so self.Get() is still valid whenever the outcome arrives.
    Ref<ADSManager> self(this);
    SDK::Instance()->ShowReward([self](bool ok) {
        if (ok) GameTool::EventDispatcher::PostEvent(EventID::UpdateData, self.Get());
    });
}

void ADSManager::BackToHome() { engine().scenes().LoadSceneAsync("Main_Menu"); }

}  // namespace pk
