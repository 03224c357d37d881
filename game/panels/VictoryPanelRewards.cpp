// The end panel's coins and lives: the payout, the showers into the counters and the
// rewarded-advert offers (doubling, extra coins, extra lives).
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/meta/NumberText.hpp"
#include "game/panels/VictoryPanel.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/SDK.hpp"

namespace pk {

using namespace RUVOPlugins;

namespace {
// Purely for show: the number of coins flying does not depend on the amount paid.
constexpr int kShowerCoins = 12;
GameTool::AudioManager* Audio() { return GameTool::AudioManager::Instance(); }
// CoinShower passes its start point as the fallback, so a missing target gives a usable position
// instead of the origin.
Vec2 PositionOf(const Ref<GameObject>& go, Vec2 fallback = {}) {
    GameObject* g = go.Get();
    return g ? g->transform()->position() : fallback;
}
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

// Returns true only when coins were added. A lost attempt, a zero score or a second call changes
// nothing, so both ShowOnEnabled and OnDisable may call it.
bool VictoryPanel::Pay(bool shower) {
    if (paid_ || !won_ || score_ <= 0) return false;
    paid_ = true;
    // With 200 coins stored and a score of 150, total is 350; the same number goes to the counter
    // and into the save.
    int total = GameData::Coin() + score_;
    if (shower && isActiveAndEnabled()) {
        StartRoutine(CoinShower(PositionOf(coinIntance), time));
        // With the default time of 0.3 the counter is told after 1.3 seconds, while the shower is
        // still running.
        StartRoutine(AddCoinsAfter(time + 1, total));
    }
    RUVOAnalytic::e_inGameCashflow(ChannelID::WinPopup, GameCurrency::Coin, score_, GameEarnType::Earn, details);
    // Saved at once rather than when the coins land, so closing the page during the shower costs
    // nothing.
    GameData::SetCoin(total);
    return true;
}

// Sends the new total, not the amount added; the save is already up to date by then.
Routine VictoryPanel::AddCoinsAfter(float delay, int total) {
    co_await WaitRealSeconds(delay);
    PostEvent(this, EventID::AddCoins, static_cast<float>(total));
}

// Coins start 0.1 seconds apart. Each bursts for 0.5 seconds, hangs for 1 and flies for 0.2, so
// the twelfth arrives about 2.9 seconds after the initial delay.
Routine VictoryPanel::CoinShower(Vec2 from, float delay) {
    co_await WaitRealSeconds(delay);
    Audio()->Shot("rainCoin");
    Canvas* canvas = GetComponentInParent<Canvas>();
    // Without a canvas above it, the panel itself becomes the parent.
    Transform* layer = canvas ? canvas->transform() : transform();
    Vec2 around = PositionOf(effectTransform, from);
    Vec2 end = PositionOf(target, from);
    for (int i = 0; i < kShowerCoins; ++i) {
        co_await WaitRealSeconds(0.1f);
        GameObject* coin = engine().Instantiate(coinEffect.Get(), from, 0, layer);
        if (!coin) co_return;  // no template: already logged
        coin->transform()->SetPosition(from);
        // The template is kept inactive, so each copy has to be switched on.
        coin->SetActive(true);
        // With unitPixels at 100, the burst point lies within 400 pixels to either side of the
        // centre and 500 to 1000 above it.
        Random& rnd = engine().random();
        // Canvas y grows downwards: the coins burst upwards from the start point.
        Vec2 burst{around.x + rnd.Range(-4, 4) * unitPixels, around.y - rnd.Range(5, 10) * unitPixels};
        TweenRunner& runner = TweenSystem::Runner();
        Transform* t = coin->transform();
        // The callbacks hold a Ref instead of the raw pointer, because the coin may be destroyed
        // before its tween ends.
        Ref<GameObject> keep(coin);
        DOMove(runner, t, burst, 0.5f).SetUpdate(true).OnComplete([keep, end] {
            GameObject* c = keep.Get();
            if (!c) return;
            DOMove(TweenSystem::Runner(), c->transform(), end, 0.2f).SetDelay(1).SetUpdate(true).OnComplete([keep] {
                GameObject* arrived = keep.Get();
                if (!arrived) return;
                GameTool::AudioManager::Instance()->Shot("star");
                Engine::Current().Destroy(arrived);
            });
        });
    }
}

// For three lives the last icon starts 0.8 seconds after the call: 0.5 of delay plus three steps
// of 0.1.
Routine VictoryPanel::LivesShower(int count) {
    co_await WaitRealSeconds(0.5f);
    Vec2 from = PositionOf(effectTransform);
    Vec2 end = PositionOf(liveTargetAds, from);
    Transform* parent = gameParent ? gameParent->transform() : transform();
    for (int i = 0; i < count; ++i) {
        co_await WaitRealSeconds(0.1f);
        GameObject* life = engine().Instantiate(liveEffect.Get(), from, 0, parent);
        // Leaves the loop rather than the routine, so the event at the end is still posted when
        // there is no template.
        if (!life) break;
        life->transform()->SetPosition(from);
        life->SetActive(true);
        Ref<GameObject> keep(life);
        DOMove(TweenSystem::Runner(), life->transform(), end, 0.2f).SetUpdate(true).OnComplete([keep] {
            if (GameObject* arrived = keep.Get()) Engine::Current().Destroy(arrived);
            GameTool::AudioManager::Instance()->Shot("star");
        });
    }
    // Posted even for a count of 0. This panel listens too and rechecks its shop animation.
    PostEvent(this, EventID::UpdateData);
}

Routine VictoryPanel::PopupFor(float seconds) {
    SetActive(itemPopup, true);
    co_await WaitRealSeconds(seconds);
    SetActive(itemPopup, false);
}

void VictoryPanel::DoubleRewardClick() {
    Audio()->Shot("button");
    if (isClickDoubleAds) return;
    // The advert can answer after the panel has gone, so the callback must not rely on a plain
    // this.
    Ref<VictoryPanel> self(this);
    SDK::Instance()->ShowReward([self](bool ok) {
        VictoryPanel* p = self.Get();
        if (!p) return;
        RUVOAnalytic::i_buttonClick(ChannelID::WinPopup, ButtonID::X2Bonus, p->details);
        RUVOAnalytic::i_offerBoxRewardVideo(ToString(OfferID::X2Bonus), OfferResult::Accepted, p->details);
        // Checked again here because two presses before the first answer can leave two requests
        // open, and only one may pay.
        if (ok && !p->isClickDoubleAds) {
            p->isClickDoubleAds = true;
            p->PlayAnimation("like", true);
            if (Button* b = p->doubleRewardBtn.Get()) b->interactable = false;
            // Reads the save afresh, so the order relative to Pay does not matter: 200 coins and a
            // score of 150 end at 500 either way.
            int total = GameData::Coin() + p->score_;
            if (p->isActiveAndEnabled()) {
                p->StartRoutine(p->CoinShower(
                    p->doubleRewardBtn ? p->doubleRewardBtn->transform()->position() : PositionOf(p->coinIntance),
                    0.5f));
                p->StartRoutine(p->AddCoinsAfter(2, total));
            }
            RUVOAnalytic::e_inGameCashflow(ChannelID::WinPopup, GameCurrency::Coin, p->score_, GameEarnType::Earn,
                                           p->details);
            // Brings the next button at once and replaces the timer that would have shown the
            // decline button.
            p->ActiveButton(false);
            // Must precede CheckAnimShop, which compares the saved coins with the skin prices.
            GameData::SetCoin(total);
            p->CheckAnimShop();
        }
        RUVOAnalytic::i_videoAds(ToString(OfferID::X2Bonus), ok ? WatchAdResult::Completed : WatchAdResult::Cancel,
                                 p->details);
    });
}

void VictoryPanel::WatchAdsToCoin() {
    Audio()->Shot("button");
    // The press and the accepted offer are logged before the advert runs, whereas
    // DoubleRewardClick logs them with the answer.
    RUVOAnalytic::i_buttonClick(ChannelID::WinPopup, ButtonID::CoinRewardInHome, details);
    RUVOAnalytic::i_offerBoxRewardVideo(ToString(OfferID::CoinRewardInHome), OfferResult::Accepted, details);
    Ref<VictoryPanel> self(this);
    SDK::Instance()->ShowReward([self](bool ok) {
        VictoryPanel* p = self.Get();
        std::string offer = ToString(OfferID::CoinRewardInHome);
        if (!ok) {
            // The details go with the panel, so an empty set is sent once it no longer exists.
            RUVOAnalytic::i_videoAds(offer, WatchAdResult::Cancel, p ? p->details : AnalyticsParams{});
            return;
        }
        // Granted even when the panel went away meanwhile: the advert was watched.
        int total = GameData::Coin() + GameConfig::CoinAdReward;
        AnalyticsParams d = p ? p->details : AnalyticsParams{};
        // Logged as earned only once the advert has paid out.
        RUVOAnalytic::e_inGameCashflow(ChannelID::WinPopup, GameCurrency::Coin, GameConfig::CoinAdReward,
                                       GameEarnType::Earn, d);
        GameData::SetCoin(total);
        // A closed or vanished panel only skips the show; the save above and the message below
        // still happen.
        if (p && p->isActiveAndEnabled()) {
            p->StartRoutine(p->CoinShower(PositionOf(p->coinIntanceReward), 0.5f));
            p->StartRoutine(p->AddCoinsAfter(p->time + 1, total));
        }
        ToastMgr::Show("You Got " + std::to_string(GameConfig::CoinAdReward) + " Gold");
        RUVOAnalytic::i_videoAds(offer, WatchAdResult::Completed, d);
        if (p) p->CheckAnimShop();
    });
}

void VictoryPanel::WatchAdsToLive() {
    Audio()->Shot("button");
    RUVOAnalytic::i_buttonClick(ChannelID::Home, ButtonID::LiveInHome, details);
    RUVOAnalytic::i_offerBoxRewardVideo(ToString(OfferID::LiveInHome), OfferResult::Accepted, details);
    Ref<VictoryPanel> self(this);
    SDK::Instance()->ShowReward([self](bool ok) {
        VictoryPanel* p = self.Get();
        AnalyticsParams d = p ? p->details : AnalyticsParams{};
        if (ok) {
            // CurrentLevel may have moved on since the attempt, so the captured level is preferred
            // while the panel exists.
            int played = p ? p->playedLevel_ : GameData::CurrentLevel();
            AnalyticsService::LogLevelEvent("AdHeart_", "Level_" + std::to_string(played + 1));
            // Saved before UpdateData goes out, so listeners that read the lives find the new
            // number.
            GameData::SetLives(GameData::Lives() + GameConfig::LivesAdReward);
            if (p && p->isActiveAndEnabled()) {
                if (Label* l = p->itemPopupText.Get()) l->SetText(NumberText::Signed(GameConfig::LivesAdReward));
                p->StartRoutine(p->PopupFor(1));
                // Only the number of flying icons is capped at 10; the lives granted are not.
                p->StartRoutine(p->LivesShower(LivesShowerCount(GameConfig::LivesAdReward)));
            } else {
                // LivesShower normally posts this event at its end; with no shower it has to be
                // sent here.
                GameTool::EventDispatcher::PostEvent(EventID::UpdateData);
            }
            ToastMgr::Show("You Got " + std::to_string(GameConfig::LivesAdReward) + " Live");
        }
        RUVOAnalytic::i_videoAds(ToString(OfferID::LiveInHome), ok ? WatchAdResult::Completed : WatchAdResult::Cancel,
                                 d);
    });
}

}  // namespace pk
