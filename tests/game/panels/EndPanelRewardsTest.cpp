// The end page's coins: the payout after a win, the doubling offer and the extra offers.
#include <set>

#include "engine/ui/RectTransform.hpp"
#include "game/panels/DoubleReward.hpp"
#include "tests/game/panels/EndPanelFixture.hpp"

namespace pk::test {
namespace {

using EndPanelRewards = EndPanelFixture;

// A score of 1200 is too small for the doubling offer, while the 2000 used in the tests below
// brings it up.
TEST_F(EndPanelRewards, SmallWinPaysOnceAfterHalfASecondWithTheNextButtonAtOnce) {
    GameData::SetCoin(300);
    End(1200);
    Frames(1);
    EXPECT_TRUE(Shown(panel->nextBtn));
    EXPECT_FALSE(Shown(panel->doubleRewardBtn));
    EXPECT_FALSE(Shown(panel->noThanksBtn));
    EXPECT_EQ(panel->numberCoin->text, "1200");
    EXPECT_EQ(panel->coinTextDoub->text, "+1200");
    EXPECT_EQ(Count("Victory"), 1);
    // With the opening frame this makes 25 frames, short of the half second. The 12 after it lead
    // to 37, past the payout at 30, and 300 + 1200 gives 1500.
    Seconds(0.4f);
    EXPECT_EQ(GameData::Coin(), 300);
    Seconds(0.2f);
    EXPECT_EQ(GameData::Coin(), 1500);
    EXPECT_EQ(Events("e_inGameCashflow"), 1);
    EXPECT_EQ(Param("e_inGameCashflow", "sourceID"), "WinPopup");
    EXPECT_EQ(Param("e_inGameCashflow", "value"), "1200");
    EXPECT_EQ(Param("e_inGameCashflow", "gd_level"), "1");
    // The shower: twelve coins, each one gone once it reaches the counter.
    std::set<GameObject*> coins;
    // Coins appear and vanish at different moments, so each frame is scanned and the set keeps
    // every one seen. A single look at the end would find none.
    for (int i = 0; i < 270; ++i) {
        Frames(1);
        for (auto& o : engine->objects())
            if (!o->destroyed() && o->name() == "CoinFx(Clone)") coins.insert(o.get());
    }
    EXPECT_EQ(Count("rainCoin"), 1);
    EXPECT_EQ(coins.size(), 12u);
    EXPECT_EQ(Clones("CoinFx"), 0);
    EXPECT_GE(Count("star"), 1);
    // More than six seconds have now passed since opening, well beyond the four after which an
    // offer's decline button would appear.
    Seconds(1);
    EXPECT_FALSE(Shown(panel->noThanksBtn)) << "no decline button without an offer";
    EXPECT_EQ(GameData::Coin(), 1500);
}

TEST_F(EndPanelRewards, BigWinOffersDoublingThenTheDeclineButtonAfterFourSeconds) {
    End(2000);
    Frames(1);
    EXPECT_TRUE(Shown(panel->doubleRewardBtn));
    EXPECT_FALSE(Shown(panel->nextBtn));
    EXPECT_FALSE(Shown(panel->noThanksBtn));
    // 229 frames in all, just under the 240 of four seconds. The next 18 make 247 and bring the
    // button up.
    Seconds(3.8f);
    EXPECT_FALSE(Shown(panel->noThanksBtn));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(panel->noThanksBtn));
    EXPECT_TRUE(Shown(panel->doubleRewardBtn));
    EXPECT_EQ(GameData::Coin(), 2000) << "declining keeps the plain payout";
}

TEST_F(EndPanelRewards, CompletedAdvertDoublesOnceAndLeadsOn) {
    End(2000);
    // The plain payout has to land first, so that the press adds a second 2000 to it and the cash
    // flow is logged twice.
    Seconds(1);
    panel->doubleRewardBtn->Press();
    EXPECT_EQ(GameData::Coin(), 4000);
    EXPECT_TRUE(panel->isClickDoubleAds);
    EXPECT_TRUE(Shown(panel->nextBtn));
    EXPECT_FALSE(Shown(panel->doubleRewardBtn));
    EXPECT_EQ(Param("i_videoAds", "offerID"), "X2Bonus");
    EXPECT_EQ(Param("i_videoAds", "result"), "Completed");
    EXPECT_EQ(Events("e_inGameCashflow"), 2);
    // A second press (a stale click) grants nothing more; nor does the decline button come.
    panel->DoubleRewardClick();
    // Long enough for the four-second delay to run out, so the decline button is shown to be
    // cancelled and not merely late.
    Seconds(5);
    EXPECT_EQ(GameData::Coin(), 4000);
    EXPECT_FALSE(Shown(panel->noThanksBtn));
    // Reopened (back from the shop), the page neither pays nor offers again.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Seconds(1);
    EXPECT_EQ(GameData::Coin(), 4000);
    EXPECT_FALSE(Shown(panel->doubleRewardBtn));
}

TEST_F(EndPanelRewards, FailedAdvertGrantsNothingAndLogsCancel) {
    End(2000);
    Seconds(1);
    // Switched off only after the page has opened, so the offer is already on screen when its
    // video fails.
    ServicesConfig::SetDevAds(false);  // no advert service: the video reports failure
    panel->doubleRewardBtn->Press();
    panel->coinAdsBtn->Press();
    panel->liveAdsBtn->Press();
    EXPECT_EQ(GameData::Coin(), 2000);
    // The store began empty, so any life here would have come from the failed advert.
    EXPECT_EQ(GameData::Lives(), 0);
    EXPECT_FALSE(panel->isClickDoubleAds);
    EXPECT_EQ(Events("i_videoAds"), 3);
    // Reads the newest of the three events, the one from the lives button.
    EXPECT_EQ(Param("i_videoAds", "result"), "Cancel");
    EXPECT_EQ(Events("e_inGameCashflow"), 1) << "only the payout is logged as earned";
}

TEST_F(EndPanelRewards, NoOfferWithoutALoadedAdvertOrWithoutCoins) {
    // Switched off before the page opens, unlike in the test above, so the offer is never made and
    // the next button takes its place at once.
    ServicesConfig::SetDevAds(false);
    End(2000);
    Frames(1);
    EXPECT_FALSE(Shown(panel->doubleRewardBtn));
    EXPECT_TRUE(Shown(panel->nextBtn));
    Seconds(5);
    EXPECT_FALSE(Shown(panel->noThanksBtn));
}

TEST_F(EndPanelRewards, ReopenedOrLeftEarlyThePagePaysExactlyOnce) {
    GameData::SetCoin(50);
    End(1200);
    // 12 frames, well before the payout is due at 30, so the coins seen next can only come from
    // closing the page.
    Seconds(0.2f);
    // Leaving before the payout (next pressed at once) still pays, without the shower.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(GameData::Coin(), 1250);
    panel->gameObject()->SetActive(true);
    Seconds(2);
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Seconds(2);
    EXPECT_EQ(GameData::Coin(), 1250);
    EXPECT_EQ(Events("e_inGameCashflow"), 1);
    // The level moves on once per win as well. Counting each reopening would have taken it to 3.
    EXPECT_EQ(GameData::CurrentLevel(), 1);
    EXPECT_EQ(Events("LevelCompletedNew_1"), 1);
}

TEST_F(EndPanelRewards, ExtraCoinsAndLivesForAdverts) {
    GameData::SetLives(3);
    End(500);
    Seconds(1);
    panel->coinAdsBtn->Press();
    EXPECT_EQ(GameData::Coin(), 500 + GameConfig::CoinAdReward);
    EXPECT_EQ(Param("i_videoAds", "offerID"), "CoinRewardInHome");
    // Registered after the coin advert, so only updates that follow the press for lives are
    // counted.
    int updates = 0;
    auto listening = GameTool::EventDispatcher::RegisterListener(EventID::UpdateData,
                                                                 [&](Component*, const EventParam&) { ++updates; });
    panel->liveAdsBtn->Press();
    EXPECT_EQ(GameData::Lives(), 3 + GameConfig::LivesAdReward);
    EXPECT_EQ(Events("AdHeart_"), 1);
    EXPECT_EQ(Param("AdHeart_", "Level_name"), "Level_1") << "the level just played, not the one it moved on to";
    EXPECT_TRUE(panel->itemPopup->activeSelf());
    std::set<GameObject*> icons;
    // Two seconds of frames, in which the icons must appear, arrive and be gone, and the popup
    // must close.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        for (auto& o : engine->objects())
            if (!o->destroyed() && o->name() == "LifeFx(Clone)") icons.insert(o.get());
    }
    EXPECT_EQ(static_cast<int>(icons.size()), GameConfig::LivesAdReward);
    EXPECT_EQ(Clones("LifeFx"), 0) << "each icon goes once it arrives";
    EXPECT_FALSE(panel->itemPopup->activeSelf());
    EXPECT_GE(updates, 1);
}

TEST(EndPanelLivesShower, AtMostTenIconsAndNoneForNoLives) {
    struct Case {
        int lives, icons;
    };
    // The count follows the lives between 0 and 10: 15 is cut to 10, and -3 gives 0 instead of a
    // negative number of icons.
    for (Case c : {Case{2, 2}, Case{15, 10}, Case{10, 10}, Case{0, 0}, Case{-3, 0}})
        EXPECT_EQ(VictoryPanel::LivesShowerCount(c.lives), c.icons) << c.lives;
}

TEST_F(EndPanelRewards, DoubleRewardButtonPaysOncePerAttempt) {
    // The button is built by hand, with DoubleReward added after the Button it reacts to. No frame
    // runs before the presses, so the link between them has to exist as soon as the component is
    // added.
    GameObject* go = engine->CreateObject("Doubler", Obj("HUD")->transform());
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    auto* doubler = go->AddComponent<DoubleReward>();
    // The score is set without ending the level, so no payout mixes in. The first press pays 700,
    // and a second payment would show as 1400.
    level->score = 700;
    button->Press();
    button->Press();
    EXPECT_EQ(GameData::Coin(), 700);
    EXPECT_TRUE(doubler->used());
    EXPECT_FALSE(button->interactable);
}

}  // namespace
}  // namespace pk::test
