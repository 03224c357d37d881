/*
 * Runs the rating prompt in two modes chosen by the menu flag. Agreeing marks the game as rated
 * and opens the store page in both modes, but only the end page's prompt pays coins. Afterwards
 * the end page's prompt leads to CompletedPage, while the menu page goes through Back.
 */
#include "game/services/RatePanel.hpp"

#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UrlOpener.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RatePanel, [](TypeBuilder<RatePanel>& t) {
    t.Field("yesBtn", &RatePanel::yesBtn)
        .Field("laterBtn", &RatePanel::laterBtn)
        .Field("menu", &RatePanel::menu)
        .Field("returnPage", &RatePanel::returnPage);
});

namespace {
void Click() { GameTool::AudioManager::Instance()->Shot("button"); }
}  // namespace

std::string RatePanel::StoreAddress() { return "market://details?id=" + ServiceSettings::Current().applicationId; }

void RatePanel::Awake() {
    // The flag is read at the click, not here, so a change to menu after Awake still takes effect.
    if (Button* b = yesBtn.Get()) b->onClick.AddListener([this] { menu ? btnYesRateManu() : btnYesRate(); });
    if (Button* b = laterBtn.Get()) b->onClick.AddListener([this] { btnLaterRate(); });
}

void RatePanel::btnYesRate() {
    Click();
    GameData::SetRated(true);
    GameData::SetCoin(GameData::Coin() + GameConfig::CoinRate);
    // Posted after the coins are stored, so that a listener reading the balance sees the new
    // amount.
    GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
    gameObject()->SetActive(false);
    GameTool::UIManager::Instance()->ShowPage("CompletedPage");
    UrlOpener::Open(StoreAddress());
    std::string paid = "+";  // appended, not concatenated: GCC 12 warns on "+" + string
    paid += std::to_string(GameConfig::CoinRate);
    ToastMgr::Show(paid);
}

void RatePanel::btnYesRateManu() {
    Click();
    GameData::SetRated(true);
    Back();
    UrlOpener::Open(StoreAddress());
}

void RatePanel::btnLaterRate() {
    Click();
    // The menu page is left through the page manager alone; the prompt has to hide its own object
    // before CompletedPage is shown.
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
