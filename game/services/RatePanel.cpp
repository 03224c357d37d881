#include "game/services/RatePanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UrlOpener.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RatePanel, [](TypeBuilder<RatePanel>& t) {
    t.Field("yesBtn", &RatePanel::yesBtn)
        .Field("laterBtn", &RatePanel::laterBtn)
        .Field("menu", &RatePanel::menu)
        .Field("returnPage", &RatePanel::returnPage)
        .Field("rewardText", &RatePanel::rewardText);
});

void RatePanel::Awake() {
    if (Button* b = yesBtn.Get()) b->onClick.AddListener([this] { menu ? btnYesRateManu() : btnYesRate(); });
    if (Button* b = laterBtn.Get()) b->onClick.AddListener([this] { btnLaterRate(); });
    if (Label* l = rewardText.Get()) l->SetText(RewardText());
}

std::string RatePanel::RewardText() { return std::string(1, '+').append(std::to_string(GameConfig::CoinRate)); }

std::string RatePanel::StoreAddress() {
    const ServiceSettings& s = ServiceSettings::Current();
    return s.storeScheme + "://details?id=" + UrlSafety::EncodeQueryValue(s.applicationId);
}

void RatePanel::btnYesRate() {
    GameTool::AudioManager::Instance()->Shot("button");
    // The reward is paid once ever: a second yes (a double tap, the panel shown again)
    // still opens the store but pays nothing.
    const bool pay = !GameData::Rated();
    GameData::SetRated(true);
    if (pay) {
        GameData::SetCoin(GameData::Coin() + GameConfig::CoinRate);
        GameTool::EventDispatcher::PostEvent(EventID::UpdateData, this);
    } else {
        Log::Info("the rating was rewarded already; no coins this time");
    }
    gameObject()->SetActive(false);
    GameTool::UIManager::Instance()->ShowPage("CompletedPage");
    UrlOpener::OpenStorePage(StoreAddress());
    if (pay) ToastMgr::Show(RewardText());
}

void RatePanel::btnYesRateManu() {
    GameTool::AudioManager::Instance()->Shot("button");
    GameData::SetRated(true);
    Back();
    UrlOpener::OpenStorePage(StoreAddress());
}

void RatePanel::btnLaterRate() {
    GameTool::AudioManager::Instance()->Shot("button");
    if (menu) {
        Back();
        return;
    }
    gameObject()->SetActive(false);
    GameTool::UIManager::Instance()->ShowPage("CompletedPage");
}

void RatePanel::Back() {
    GameTool::UIManager* pages = GameTool::UIManager::Instance();
    if (returnPage.empty())
        pages->ShowDefaultPage();
    else
        pages->ShowPage(returnPage);
}

}  // namespace pk
