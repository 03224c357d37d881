// The end page's progress: the level advance, the level group bar and the prompts.
#include "engine/ui/Image.hpp"
#include "game/panels/ItemLevel.hpp"
#include "tests/game/panels/EndPanelFixture.hpp"

namespace pk::test {
namespace {

using EndPanelProgress = EndPanelFixture;

// Stored levels count from 0, while titles and logs count from 1. Index 3 is therefore played as
// LEVEL 4 and logged as 4, and the win moves the stored index to 4, which would read as LEVEL 5 if
// the page took its title from there.
TEST_F(EndPanelProgress, WinAdvancesOnceLogsAndRecordsTheFurthestLevel) {
    GameData::SetCurrentLevel(3);
    GameData::SetmaxReachedLevel(3);
    End(100);
    Frames(3);
    EXPECT_EQ(GameData::CurrentLevel(), 4);
    EXPECT_EQ(GameData::maxReachedLevel(), 4);
    EXPECT_EQ(Events("LevelCompletedNew_4"), 1);
    EXPECT_EQ(Param("g_gamePlayed", "result"), "Win");
    EXPECT_EQ(Param("g_gamePlayed", "progressionValue"), "4");
    EXPECT_EQ(Param("g_gamePlayed", "isFirstWin"), "1");
    EXPECT_EQ(Param("g_gamePlayed", "gd_level"), "4");
    EXPECT_EQ(panel->nameLevel->text, "LEVEL 4") << "the title of the level just played";
    // Back from the shop: still the level just played, and no second advance.
    GameTool::UIManager::Instance()->ShowPage("SkinPage");
    EXPECT_TRUE(panel->isActiveAndEnabled()) << "the shop opens over the end page";
    // Switching the page off and on opens it a second time within the same attempt, which must
    // neither advance the level nor log the game again.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(GameData::CurrentLevel(), 4);
    EXPECT_EQ(panel->nameLevel->text, "LEVEL 4");
    EXPECT_EQ(Events("g_gamePlayed"), 1);
}

TEST_F(EndPanelProgress, WinningTheLastLevelWrapsToTheFirst) {
    GameData::SetCurrentLevel(kLevels - 1);
    GameData::SetmaxReachedLevel(kLevels - 1);
    End(100);
    Frames(3);
    // Index 11 is the last of twelve, so the next one wraps to 0. The furthest level does not
    // wrap: it rises to 12, which records the whole catalogue as finished.
    EXPECT_EQ(GameData::CurrentLevel(), 0);
    EXPECT_EQ(GameData::maxReachedLevel(), kLevels);
    EXPECT_EQ(Events("LevelCompletedNew_" + std::to_string(kLevels)), 1);
}

TEST_F(EndPanelProgress, ReplayingAnEarlierLevelKeepsTheFurthestReached) {
    GameData::SetCurrentLevel(2);
    GameData::SetmaxReachedLevel(9);
    End(100);
    Frames(3);
    EXPECT_EQ(GameData::CurrentLevel(), 3);
    // The advance from 2 to 3 stays below the stored 9, so the furthest level is kept and the win
    // is not a first one.
    EXPECT_EQ(GameData::maxReachedLevel(), 9);
    EXPECT_EQ(Param("g_gamePlayed", "isFirstWin"), "0");
}

TEST_F(EndPanelProgress, LossChangesNothingAndShowsTheCurrentSlotAtOnce) {
    GameData::SetCurrentLevel(7);  // slot 1 of the group 6..8
    GameData::SetmaxReachedLevel(7);
    GameData::SetCoin(40);
    End(900, false);
    Frames(1);
    // Slot 1 of three slots lies halfway: 1 / (3 - 1) = 0.5. After a loss this value is there from
    // the first frame, without an animation.
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 0.5f);
    // Long enough for a delayed payout to show up, as a win pays after half a second; the 40 coins
    // must stay despite the score of 900.
    Seconds(3);
    EXPECT_EQ(GameData::CurrentLevel(), 7);
    EXPECT_EQ(GameData::maxReachedLevel(), 7);
    EXPECT_EQ(GameData::Coin(), 40);
    EXPECT_EQ(Param("g_gamePlayed", "result"), "Lose");
    EXPECT_EQ(Param("g_gamePlayed", "progressionValue"), "8");
    EXPECT_EQ(Events("e_inGameCashflow"), 0);
    EXPECT_TRUE(panel->objectFailed->activeSelf());
    EXPECT_FALSE(panel->objectCompleted->activeSelf());
    EXPECT_TRUE(Shown(panel->replayBtn));
    EXPECT_TRUE(Shown(panel->skipBtn));
    EXPECT_FALSE(Shown(panel->nextBtn));
    EXPECT_FALSE(Shown(panel->doubleRewardBtn));
    EXPECT_EQ(panel->skeletonAnimation->CurrentAnimation(), "sad");
}

TEST_F(EndPanelProgress, WonBarFillsFromThePreviousSlotAndMarksReachedSlots) {
    GameData::SetCurrentLevel(4);  // the boss level, slot 1 of the group 3..5
    End(100);
    Frames(1);
    // The fill starts at the previous slot, 0 / 2, and ends at the played one, 1 / 2. The check
    // after 0.45 seconds catches it on the way.
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 0.0f);
    Seconds(0.45f);
    EXPECT_GT(bar->slider->fillAmount, 0.05f);
    EXPECT_LT(bar->slider->fillAmount, 0.5f) << "it fills in steps";
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 0.5f);
    std::vector<std::string> backgrounds;
    for (auto& slot : bar->itemLevel) backgrounds.push_back(slot->BGLevel->sprite);
    // Levels 3 and 4 are reached and turn green; level 5, the next to play, stays grey.
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"ui/round_green", "ui/round_green", "ui/round_grey"}));
    auto size = [&](int i) {
        return bar->itemLevel[static_cast<size_t>(i)]->iconLevel->GetComponent<RectTransform>()->size;
    };
    EXPECT_EQ(size(1).x, 80) << "the boss slot is the special size";
    EXPECT_EQ(size(0).x, 50);
}

TEST(EndPanelBar, GroupAndFillOfAPlayedLevel) {
    struct Case {
        int level, n, levels;
        LevelProgressManager::Group want;
    };
    // A group starts at a multiple of n: level 7 with n 5 falls in the group from 5, at position
    // 2. The last group is cut to what remains, 12 - 10 = 2 slots. Levels past the end give
    // position 2 there, one beyond the last slot, and negative levels count as 0.
    for (Case c : {Case{0, 5, 12, {0, 5, 0}}, Case{7, 5, 12, {5, 5, 2}}, Case{11, 5, 12, {10, 2, 1}},
                   Case{12, 5, 12, {10, 2, 2}}, Case{40, 5, 12, {10, 2, 2}}, Case{-3, 5, 12, {0, 5, 0}}}) {
        auto g = LevelProgressManager::GroupOf(c.level, c.n, c.levels);
        EXPECT_EQ(g.start, c.want.start) << c.level;
        EXPECT_EQ(g.count, c.want.count) << c.level;
        EXPECT_EQ(g.position, c.want.position) << c.level;
    }
    // The fill is the position divided by count - 1, so 2 of 5 gives 2 / 4 = 0.5, and a negative
    // position is held at 0.
    EXPECT_FLOAT_EQ(LevelProgressManager::Fill(-1, 5), 0);
    EXPECT_FLOAT_EQ(LevelProgressManager::Fill(2, 5), 0.5f);
    EXPECT_FLOAT_EQ(LevelProgressManager::Fill(0, 1), 1) << "one slot: no division by zero";
}

TEST_F(EndPanelProgress, RatePromptOnEveryTenthLevelUntilRated) {
    struct Case {
        int level;
        bool rated, prompt;
    };
    // Index 9 is the tenth level and 19 the twentieth. Index 8 matters for the reopening below:
    // its win moves the stored level to 9, which must not be mistaken for the level just played.
    for (Case c : {Case{8, false, false}, Case{9, false, true}, Case{9, true, false}, Case{19, false, true}}) {
        Restart();
        GameData::SetCurrentLevel(c.level);
        GameData::SetRated(c.rated);
        End(100);
        Frames(3);
        EXPECT_EQ(panel->ratePanel->activeSelf(), c.prompt) << "level index " << c.level;
        // After the advance the next level would be a tenth one: reopening must not prompt.
        panel->ratePanel->SetActive(false);
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
        EXPECT_FALSE(panel->ratePanel->activeSelf());
    }
}

TEST_F(EndPanelProgress, DailyPromptAfterTwoAndAHalfSecondsWhenNotClaimedToday) {
    struct Case {
        int day;
        bool ads, prompt;
    };
    // Today is day 100 in the fixture. Only the first case has both an older claim and adverts
    // available; each of the others lacks one of the two.
    for (Case c : {Case{99, true, true}, Case{100, true, false}, Case{99, false, false}}) {
        Restart();
        GameData::SetDay(c.day);
        // Must follow Restart, because SetUp switches the adverts on again.
        ServicesConfig::SetDevAds(c.ads);
        End(100);
        // 2.4 seconds is just before the prompt is due, and the further 0.2 takes the page just
        // past 2.5.
        Seconds(2.4f);
        EXPECT_FALSE(panel->dailyPanel->activeSelf());
        Seconds(0.2f);
        EXPECT_EQ(panel->dailyPanel->activeSelf(), c.prompt) << c.day << " " << c.ads;
    }
}

}  // namespace
}  // namespace pk::test
