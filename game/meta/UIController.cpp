/*
 * Runs the home screen between two scene loads. Start picks the first page and clears the record
 * of the last played level; the button handlers then open pages, offer rewarded adverts or load a
 * level. A reward is stored in GameData first and announced with UpdateData second, which is how
 * the lives label here and other listening labels learn of it. Both ways into a level reset the
 * carried-over state and settle PlayedLevel before the loading screen takes over.
 */
#include "game/meta/UIController.hpp"

#include <utility>

#include "engine/run/RunContext.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/core/Ultil.hpp"
#include "game/level/LevelManager.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(UIController, [](TypeBuilder<UIController>& t) {
    t.Field("watchAdsCoin", &UIController::watchAdsCoin)
        .Field("timeRewardCoin", &UIController::timeRewardCoin)
        .Field("livesTXT", &UIController::livesTXT)
        .Field("LeaderBoardPanel", &UIController::LeaderBoardPanel)
        .Field("scrollSnapRect", &UIController::scrollSnapRect)
        .Field("playBtn", &UIController::playBtn)
        .Field("shopBtn", &UIController::shopBtn)
        .Field("lifeBtn", &UIController::lifeBtn)
        .Field("refillBtn", &UIController::refillBtn)
        .Field("coinAdsBtn", &UIController::coinAdsBtn)
        .Field("lifeAdsBtn", &UIController::lifeAdsBtn)
        .Field("leaderBoardBtn", &UIController::leaderBoardBtn);
});

using namespace RUVOPlugins;

namespace {
void Click() { GameTool::AudioManager::Instance()->Shot("button"); }
GameTool::UIManager* Pages() { return GameTool::UIManager::Instance(); }
}  // namespace

// Held by the run rather than by this component, so the flag survives when the home scene is
// loaded again. It is returned by reference because Start clears it through this call.
bool& UIController::fistOpen() { return RunService<FirstOpen>().value; }

void UIController::OnAwake() {
    if (Label* l = watchAdsCoin.Get()) l->SetText(std::to_string(GameConfig::CoinAdReward));
    if (Label* l = timeRewardCoin.Get()) l->SetText(std::to_string(GameConfig::CoinTimeReward));
    // Only the horizontal position goes to the start; the vertical one is kept.
    if (ScrollView* s = scrollSnapRect.Get()) s->SetNormalizedPosition({0, s->normalizedPosition().y});
    BindButtons();
}

void UIController::BindButtons() {
    // A button that is not assigned is skipped, so a layout may leave out any of them.
    auto bind = [](const Ref<Button>& b, std::function<void()> fn) {
        if (Button* btn = b.Get()) btn->onClick.AddListener(std::move(fn));
    };
    bind(playBtn, [this] { BtnPlay(); });
    bind(shopBtn, [this] { OnPressOpenShop(); });
    bind(lifeBtn, [this] { OnPressOpenLife(); });
    bind(refillBtn, [this] { OnPressRefill(0); });
    bind(coinAdsBtn, [this] { OnPressWatchAdsGetCoin(); });
    bind(lifeAdsBtn, [this] { OnPressWatchAdsGetLife(); });
    bind(leaderBoardBtn, [this] { OpenLeaderBoard(); });
}

void UIController::Start() {
    // Later changes reach the label through UpdateData; this call fills in the first value.
    UpDateLives();
    // Where the level ended sends the player, when it names a page.
    std::string asked = std::exchange(GameTool::LoadingSceneManager::pageToShow, "");
    // What the home screen says is about the current level again.
    PlayedLevel::Clear();
    // The flag is cleared as soon as it is read, so the next visit in the same run takes the other
    // branch.
    if (fistOpen()) {
        fistOpen() = false;
        Pages()->ShowDefaultPage();
    } else {
        Pages()->ShowPage("GameTitle", true);
    }
    // Comes after the opening page, so the requested page is the last one shown. The request was
    // emptied when it was taken, so the next visit does not repeat it.
    if (!asked.empty()) Pages()->ShowPage(asked, true);
}

void UIController::OnEnable() {
    updateData_ = GameTool::EventDispatcher::RegisterListener(EventID::UpdateData,
                                                              [this](Component*, const EventParam&) { UpDateLives(); });
}

void UIController::OnDisable() { updateData_.Reset(); }

void UIController::UpDateLives() {
    if (Label* l = livesTXT.Get()) l->SetText(std::to_string(GameData::Lives()));
}

void UIController::OnPressOpenShop() {
    Click();
    Pages()->ShowPage("ShopPage");
}

void UIController::OnPressOpenLife() {
    Click();
    Pages()->ShowPage("RefillPage");
}

void UIController::OnPressRefill(int id) {
    Click();
    // Any id other than 0 plays the click and gives nothing; refillBtn passes 0.
    if (id != 0) return;
    // The callback captures nothing of this screen, so it does not depend on the screen still
    // being there when the advert ends.
    SDK::Instance()->ShowReward([](bool ok) {
        RUVOAnalytic::i_videoAds(ToString(OfferID::LiveInHome), ok ? WatchAdResult::Completed : WatchAdResult::Cancel);
        if (!ok) return;
        // Lives are read when the reward arrives, not when the button was pressed, so a change
        // made during the advert is kept.
        GameData::SetLives(GameData::Lives() + 1);
        GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
        ToastMgr::Show("You Got 1 Life");
    });
}

void UIController::OnPressWatchAdsGetCoin() {
    Click();
    SDK::Instance()->ShowReward([](bool ok) {
        // Both outcomes are reported, which is why this stands before the early return.
        RUVOAnalytic::i_videoAds(ToString(OfferID::CoinRewardInHome),
                                 ok ? WatchAdResult::Completed : WatchAdResult::Cancel);
        if (!ok) return;
        GameData::SetCoin(GameData::Coin() + GameConfig::CoinAdReward);
        // Must follow SetCoin: listeners read the stored coins, and posting earlier would show
        // them the old total.
        GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
        ToastMgr::Show(Localization::Format("You Got {0} Gold", {std::to_string(GameConfig::CoinAdReward)}));
    });
}

void UIController::OnPressWatchAdsGetLife() {
    Click();
    SDK::Instance()->ShowReward([](bool ok) {
        RUVOAnalytic::i_videoAds(ToString(OfferID::LiveInHome), ok ? WatchAdResult::Completed : WatchAdResult::Cancel);
        if (!ok) return;
        // The amount comes from GameConfig here, while OnPressRefill gives exactly one life; both
        // report the same offer.
        GameData::SetLives(GameData::Lives() + GameConfig::LivesAdReward);
        GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
        ToastMgr::Show(Localization::Format("You Got {0} Live", {std::to_string(GameConfig::LivesAdReward)}));
    });
}

void UIController::OpenLeaderBoard() {
    Click();
    GameObject* panel = LeaderBoardPanel.Get();
    if (!panel) return;
    // A UIPanel is shown through its own SetVisible; an object without one is simply activated.
    if (auto* p = panel->GetComponent<UIPanel>())
        p->SetVisible(true, false);
    else
        panel->SetActive(true);
}

void UIController::BtnPlay() {
    Click();
    std::string scene = TalvorSceneManager::Instance()->nameScene();
    if (scene.empty()) return;  // out of range: already logged
    // Reset only once a scene is known, so a Play that cannot start leaves the carried-over state
    // as it was.
    LevelManager::ResetCarryOver(true);
    // With no level recorded, the one played counts as the current level.
    PlayedLevel::Clear();
    GameTool::LoadingSceneManager::LoadScene(scene, "");
}

bool UIController::LevelExists(int level) {
    // Entries count from 0, so level 1 looks up entry 0. Levels below 1 are turned away first and
    // never become a negative index.
    if (level < 1 || !TalvorSceneManager::Instance()->Entry(level - 1)) return false;
    return !Ultil::GetSceneName(level).empty();
}

void UIController::OnPressClickLevel(int level) {
    // SelectLevel sends missing levels here on purpose, to get this message.
    if (!LevelExists(level)) {
        Log::Info("level " + std::to_string(level) + " has no scene yet");
        ToastMgr::Show(Localization::Get("COMING SOON"));
        return;
    }
    std::string scene = Ultil::GetSceneName(level);
    // The chosen level starts afresh: nothing of another level's attempt carries into it,
    // and what is played is recorded, so a win there moves the progress only when it is the
    // current level.
    LevelManager::ResetCarryOver(true);
    // Stored counting from 0, like the current level: button 7 records 6.
    PlayedLevel::Set(level - 1);
    GameTool::LoadingSceneManager::LoadScene(scene, "");
}

}  // namespace pk
