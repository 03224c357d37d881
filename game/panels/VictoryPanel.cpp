/*
 * Runs the end-of-level page for one attempt, whose result, score and level are captured at the
 * first OnEnable and reused at later ones. A lost attempt gets its decorations, replay and skip,
 * and OnEnable returns early. A won one shows the score, picks a reaction, decides whether
 * doubling is offered and schedules the payout, which paid_ keeps from being made again. If the
 * page is disabled before that, OnDisable pays at once. Event listeners live from enable to
 * disable, button listeners from OnAwake on.
 */
#include "game/panels/VictoryPanel.hpp"

#include <algorithm>
#include <ctime>

#include "engine/core/Registry.hpp"
#include "engine/run/RunContext.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/Skin.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/SetupLevel.hpp"
#include "game/meta/NumberText.hpp"
#include "game/panels/PauseGame.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(VictoryPanel, [](TypeBuilder<VictoryPanel>& t) {
    t.Field("objectCompleted", &VictoryPanel::objectCompleted)
        .Field("objectFailed", &VictoryPanel::objectFailed)
        .Field("ratePanel", &VictoryPanel::ratePanel)
        .Field("dailyPanel", &VictoryPanel::dailyPanel)
        .Field("gameParent", &VictoryPanel::gameParent)
        .Field("target", &VictoryPanel::target)
        .Field("effectTransform", &VictoryPanel::effectTransform)
        .Field("numberCoin", &VictoryPanel::numberCoin)
        .Field("coinTextDoub", &VictoryPanel::coinTextDoub)
        .Field("nameLevel", &VictoryPanel::nameLevel)
        .Field("skeleton", &VictoryPanel::skeleton)
        .Field("skeletonAnimationShop", &VictoryPanel::skeletonAnimationShop)
        .Field("coinEffect", &VictoryPanel::coinEffect)
        .Field("liveEffect", &VictoryPanel::liveEffect)
        .Field("time", &VictoryPanel::time)
        .Field("doubleRewardBtn", &VictoryPanel::doubleRewardBtn)
        .Field("noThanksBtn", &VictoryPanel::noThanksBtn)
        .Field("nextBtn", &VictoryPanel::nextBtn)
        .Field("animNamesFailed", &VictoryPanel::animNamesFailed)
        .Field("animNamesVic", &VictoryPanel::animNamesVic)
        .Field("liveTargetAds", &VictoryPanel::liveTargetAds)
        .Field("coinIntance", &VictoryPanel::coinIntance)
        .Field("coinIntanceReward", &VictoryPanel::coinIntanceReward)
        .Field("listBG", &VictoryPanel::listBG)
        .Field("BG", &VictoryPanel::BG)
        .Field("shopPanel", &VictoryPanel::shopPanel)
        .Field("replayBtn", &VictoryPanel::replayBtn)
        .Field("homeBtn", &VictoryPanel::homeBtn)
        .Field("skipBtn", &VictoryPanel::skipBtn)
        .Field("coinAdsBtn", &VictoryPanel::coinAdsBtn)
        .Field("liveAdsBtn", &VictoryPanel::liveAdsBtn)
        .Field("shopBtn", &VictoryPanel::shopBtn)
        .Field("coinShopBtn", &VictoryPanel::coinShopBtn)
        .Field("itemPopup", &VictoryPanel::itemPopup)
        .Field("itemPopupText", &VictoryPanel::itemPopupText)
        .Field("unitPixels", &VictoryPanel::unitPixels);
});

using namespace RUVOPlugins;

namespace {
// Lowest score that can bring the doubling offer: 1500 qualifies, while 1499 gets the next button
// and a reaction from CheckAnimation.
constexpr int kDoubleFrom = 1500;

GameTool::AudioManager* Audio() { return GameTool::AudioManager::Instance(); }
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
// True when some locked skin costs no more than the stored coins; an exact match counts. skinCost
// is indexed by the skin's index, so it needs an entry for every skin in Skin::All().
bool AnySkinAffordable() {
    int coins = GameData::Coin();
    for (Skin s : Skin::All())
        if (!GameData::IsUnlockedSkin(s.index()) && GameConfig::skinCost[static_cast<size_t>(s.index())] <= coins)
            return true;
    return false;
}
}  // namespace

// Clamps to 0 to 10: -2 gives 0, 7 gives 7 and 25 gives 10.
int VictoryPanel::LivesShowerCount(int lives) { return std::min(std::max(lives, 0), 10); }

// The first rule that fits decides: a locked skin within reach gives "shop2", no locked skin left
// gives "", a listed level gives "shop2", and otherwise pick01 chooses. With 300 coins and one
// locked skin at 500, the level list is consulted; with 500 coins it is not.
std::string VictoryPanel::ShopAnimation(bool pick01) {
    static constexpr int kShopLevels[] = {5, 18, 34, 50, 64, 71, 80, 95, 105, 117, 126};
    bool anyLocked = false;
    int coins = GameData::Coin();
    for (Skin s : Skin::All()) {
        if (GameData::IsUnlockedSkin(s.index())) continue;
        if (GameConfig::skinCost[static_cast<size_t>(s.index())] <= coins) return "shop2";
        // This skin is too dear, but the search goes on, since a later one may cost less.
        anyLocked = true;
    }
    if (!anyLocked) return "";
    int level = GameData::CurrentLevel();
    if (std::find(std::begin(kShopLevels), std::end(kShopLevels), level) != std::end(kShopLevels)) return "shop2";
    return pick01 ? "shop1" : "shop";
}

// Done once here and not in OnEnable, which runs at every reopening: listeners added there would
// pile up and one press would act several times.
void VictoryPanel::OnAwake() { BindButtons(); }

void VictoryPanel::BindButtons() {
    auto bind = [](const Ref<Button>& b, std::function<void()> fn) {
        if (Button* btn = b.Get()) btn->onClick.AddListener(std::move(fn));
    };
    bind(doubleRewardBtn, [this] { DoubleRewardClick(); });
    // PauseGame is looked up when the button is pressed, so it need not exist yet while the
    // listeners are added.
    bind(noThanksBtn, [] { PauseGame::Instance()->BtnPlay(true); });
    bind(nextBtn, [] { PauseGame::Instance()->BtnPlay(false); });
    bind(replayBtn, [] { PauseGame::Instance()->ReStartLevel(true); });
    bind(homeBtn, [] { PauseGame::Instance()->GoHome(true); });
    bind(skipBtn, [] { PauseGame::Instance()->NextLevel(false); });
    bind(coinAdsBtn, [this] { WatchAdsToCoin(); });
    bind(liveAdsBtn, [this] { WatchAdsToLive(); });
    bind(shopBtn, [this] { OpenShop(); });
    bind(coinShopBtn, [this] { OnPressOpenShop(); });
}

void VictoryPanel::OnEnable() {
    LevelManager* level = LevelManager::Instance();
    bool first = !opened_;
    if (first) {
        // What this attempt was: read before the progress bar moves CurrentLevel on, and kept
        // for any later reopening of the page (after the shop, say).
        opened_ = true;
        won_ = !level->isGameFailed;
        score_ = level->score;
        playedLevel_ = PlayedLevel::Get();
        // The level counts from 0 in the code and from 1 in the analytics: playedLevel_ 9 is sent
        // as 10.
        details = RUVOAnalytic::CreateDetailParameters({"gd_level", "gd_live"}, {playedLevel_ + 1, GameData::Lives()});
        // Falls on every tenth level as the player counts them, so playedLevel_ 9, 19 and 29,
        // until the game is marked as rated.
        if (!GameData::Rated() && (playedLevel_ + 1) % 10 == 0) SetActive(ratePanel, true);
        Invoke([this] { CheckDailyPrompt(); }, 2.5f);
    }
    // The token holds the registration until OnDisable resets it. The delay in RedressAfter is
    // kept out of the event handler by running as a routine.
    trialSkin_ = GameTool::EventDispatcher::RegisterListener(
        EventID::TrialSkin, [this](Component*, const EventParam&) { StartRoutine(RedressAfter()); });
    updateData_ = GameTool::EventDispatcher::RegisterListener(
        EventID::UpdateData, [this](Component*, const EventParam&) { CheckAnimShop(); });

    if (Image* bg = BG.Get()) {
        size_t i = SetupLevel::Instance()->typeMap == TypeMap::Factory ? 1 : 0;
        // A list too short for the index leaves the scene's own sprite in place.
        if (i < listBG.size()) bg->sprite = listBG[i];
    }
    // An IdlePause cut off by the page closing never clears this flag, and OnAnimationComplete
    // would then ignore every finished reaction.
    pauseRunning_ = false;
    // Comes before any PlayAnimation, which plays on the rig chosen here.
    ChooseSkeleton();
    // A looping start pose; the lost and won branches below each ask for a reaction that takes its
    // place.
    PlayAnimation("like", true);
    PostEvent(this, EventID::ActiveAudio, false);
    if (Label* l = nameLevel.Get()) l->SetText(TalvorSceneManager::Instance()->GetLevelName(playedLevel_));
    StartRoutine(SkinRoutine());

    if (!won_) {
        PlayAnimation("sad", false);
        SetActive(objectFailed, true);
        SetActive(objectCompleted, false);
        Show(doubleRewardBtn, false);
        Show(noThanksBtn, false);
        Show(nextBtn, false);
        Show(replayBtn, true);
        Show(skipBtn, true);
        return;
    }
    SDK::Instance()->HideBanner();
    Audio()->Shot("Victory");
    SetActive(objectCompleted, true);
    SetActive(objectFailed, false);
    Show(replayBtn, true);
    Show(skipBtn, false);
    // Skipped when the page is reopened after the payout, so the coins are not added twice.
    if (!paid_) Invoke([this] { ShowOnEnabled(); }, 0.5f);
    if (Label* l = coinTextDoub.Get()) l->SetText(NumberText::Signed(score_));
    if (Label* l = numberCoin.Get()) l->SetText(std::to_string(score_));
    StartRoutine(ShopAnimWhenReady());
    if (score_ >= kDoubleFrom) {
        PlayAnimation("revive", false);
        // Once taken, the doubling is never offered again in this attempt.
        ActiveButton(!isClickDoubleAds && SDK::Instance()->IsRewardLoaded());
    } else {
        ActiveButton(false);
        CheckAnimation();
    }
    if (score_ == 0) ActiveButton(false);
}

void VictoryPanel::OnDisable() {
    // Dropped so that an event cannot start routines on a hidden page; OnEnable registers again.
    trialSkin_.Reset();
    updateData_.Reset();
    // Leaving before the payout (next pressed at once, the scene going away) must not lose
    // the attempt's coins: they go in now, without the shower.
    if (opened_ && won_ && !paid_) Pay(false);
}

void VictoryPanel::Show(const Ref<Button>& b, bool on) {
    if (Button* btn = b.Get()) btn->gameObject()->SetActive(on);
}

// Shows either the doubling button or the next button. With an offer, the way to decline it
// appears only after the delay in DeclineAfter.
void VictoryPanel::ActiveButton(bool offer) {
    Show(doubleRewardBtn, offer);
    Show(noThanksBtn, false);
    Show(nextBtn, !offer);
    // A countdown left from an earlier call carries its own offer value and could show the decline
    // button after the offer is gone.
    if (decline_) StopRoutine(decline_);
    decline_ = StartRoutine(DeclineAfter(offer));
}

Routine VictoryPanel::ShopAnimWhenReady() {
    co_await WaitUntil([this] { return skeletonAnimationShop.Get() != nullptr; });
    CheckAnimShop();
}

Routine VictoryPanel::DeclineAfter(bool offer) {
    co_await WaitSeconds(4);
    // Once doubling has been taken there is nothing left to decline, so the button stays as it is.
    if (!isClickDoubleAds) Show(noThanksBtn, offer);
}

void VictoryPanel::ShowOnEnabled() {
    // The page may have closed within the half second; OnDisable has then already paid.
    if (!isActiveAndEnabled()) return;
    Pay(true);
}

void VictoryPanel::OpenShop() {
    Audio()->Shot("button");
    RUVOAnalytic::i_buttonClick(ChannelID::Home, ButtonID::Shop, details);
    GameTool::UIManager::Instance()->ShowPage("SkinPage");
}

void VictoryPanel::OnPressOpenShop() {
    Audio()->Shot("button");
    RUVOAnalytic::i_buttonClick(ChannelID::Home, ButtonID::CoinUi, details);
    GameTool::UIManager::Instance()->ShowPage("SkinPage");
}

void VictoryPanel::OnOpenShopPagePack() {
    OnPressOpenShop();
    SetActive(shopPanel, true);
}

void VictoryPanel::SetAniYou() { PlayAnimation("you", true); }

// With two or more lives the reaction hints at a skin the player can afford, or just laughs; with
// one or none it is "getads2".
void VictoryPanel::CheckAnimation() {
    if (GameData::Lives() > 1)
        PlayAnimation(AnySkinAffordable() ? "skinbuy" : "laugh", false);
    else
        PlayAnimation("getads2", false);
}

void VictoryPanel::CheckAnimShop() {
    SkeletonGraphic* shop = skeletonAnimationShop.Get();
    if (!shop) return;
    // The upper end of Range is excluded, as the index pick in IdlePause relies on, so this draws
    // 0 or 1.
    std::string anim = ShopAnimation(engine().random().Range(0, 2) == 1);
    // An empty name means no skin is left to sell, and the current loop plays on.
    if (!anim.empty()) shop->SetAnimation(0, anim, true);
}

void VictoryPanel::CheckDailyPrompt() {
    // The run's clock: --now fixes it for headless runs, tests give their own.
    int today = RunClock().Now().DayOfYear();
    if (SDK::Instance()->IsRewardLoaded() && GameData::Day() < today) SetActive(dailyPanel, true);
}

}  // namespace pk
