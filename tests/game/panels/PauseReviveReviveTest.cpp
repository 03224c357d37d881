// The revive offer of a real level after a death without lives: paying, watching, running
// out of time, and advert answers that arrive when the offer is already over.
#include <algorithm>

#include "game/level/PlayerController.hpp"
#include "game/panels/RewinPanel.hpp"
#include "tests/game/panels/PauseReviveFixture.hpp"

namespace pk::test {
namespace {

using Want = PauseReviveFixture::Want;
using Ads = PauseReviveFixture::Ads;
// Where the level records its checkpoint once the player has been placed at (43.5, 1.0). The
// fixture compares it exactly, while the respawn check uses only its x, within half a unit.
const Vec2 kCheckpoint{43.5f, 0.6f};

// Brings a level to the open revive offer, the state every test below starts from. The panel
// pointer is null until DieAfterCheckpoint has found the live panel, so that call has to come
// before CloseButton or any other use of the panel.
struct ReviveFixture : PauseReviveFixture {
    RewinPanel* panel = nullptr;

    // Reaches the first checkpoint with 2 coins in the attempt, then dies with no lives left.
    void DieAfterCheckpoint(int coins, Ads ads) {
        GameData::SetCoin(coins);
        GameData::SetLives(0);
        StartLevel(ads);
        LevelManager::Instance()->GetPlayer()->transform()->SetPosition({43.5f, 1.0f});
        // The checkpoint is taken by the running level, not by SetPosition, so some frames must
        // pass before currentPos can be compared.
        Frames(10);
        ASSERT_EQ(LevelManager::currentPos, kCheckpoint);
        // These two coins are the attempt's takings that a revive must keep: the Revive test
        // expects them back as a score of 200 in the restarted level.
        LevelManager::Instance()->AddPoints(2);
        // Calling Rewin directly stands in for the death itself. With no lives left it leads to
        // the offer page, and the second that follows gives the page time to open.
        LevelManager::Instance()->Rewin();
        Seconds(1);
        ASSERT_EQ(CurrentPage(), "RewinPage");
        panel = engine->FindObjectOfType<RewinPanel>();
        ASSERT_NE(panel, nullptr);
    }
    GameObject* CloseButton() const { return panel->closeBtn.Get(); }
    // Counts recorded toasts whose text matches, so a message that has already left the screen
    // still counts.
    size_t Toasts(const std::string& text) const { return Lines("toast", "text", text).size(); }
};

// The revived flag picks which half of the test applies: a restarted level, or an offer that stays
// open. The button is the object's name below RewinPage/Panel.
struct ReviveCase {
    const char* name;
    int coins;
    Ads ads;
    const char* button;
    bool revived;
    int coinsAfter;
    const char* toast;
};
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }

struct Revive : ReviveFixture, ::testing::WithParamInterface<ReviveCase> {};

// The coins are checked straight after the press, before another frame runs, so the charge has to
// happen within the press itself. After that a refused case must leave the same offer usable, and
// a successful one must start the level again with its progress.
TEST_P(Revive, RespawnsAtTheCheckpointWithTheAttemptsCoinsOrRunsOn) {
    const ReviveCase& c = GetParam();
    DieAfterCheckpoint(c.coins, c.ads);
    ASSERT_TRUE(Click(std::string("RewinPage/Panel/") + c.button));
    EXPECT_EQ(GameData::Coin(), c.coinsAfter);
    Frames(1);  // toasts reach the screen through the main-thread queue
    // A case that names no toast text demands that no toast was recorded at all, which is stricter
    // than checking for one particular message.
    if (*c.toast)
        EXPECT_EQ(Toasts(c.toast), 1u) << c.toast;
    else
        EXPECT_TRUE(Lines("toast").empty());
    if (!c.revived) {
        // Reading the remaining time after the failed press and again a second later shows that
        // the countdown neither stopped nor started over: 8.0 left would have to become about 7.0.
        float left = panel->timeCurrentCountDown;
        Seconds(1);
        EXPECT_EQ(CurrentPage(), "RewinPage");
        EXPECT_NEAR(panel->timeCurrentCountDown, left - 1, 0.05f);  // the countdown goes on
        EXPECT_FALSE(panel->decided());
        return;
    }
    ASSERT_TRUE(WaitForLevelStart());
    EXPECT_EQ(Lines("level", "event", "start").back()["respawn"], true);
    // Position and score are read only after this wait, because until the flight ends the player
    // is not yet at the checkpoint.
    Seconds(4);  // the revive heart flies the player back in
    // The revive resumes the level without handing out a life, so the count stays at the zero set
    // before the death.
    EXPECT_EQ(GameData::Lives(), 0);
    EXPECT_EQ(LevelManager::Instance()->score, 200);
    Vec2 at = LevelManager::Instance()->GetPlayer()->transform()->position();
    EXPECT_NEAR(at.x, kCheckpoint.x, 0.5f);
}

// The two paying cases sit on either side of the price: 99 coins buy nothing and stay 99, while
// 100 are just enough and leave 0. Watching leaves the 30 coins alone whether or not the advert is
// granted.
INSTANTIATE_TEST_SUITE_P(Ways, Revive,
                         ::testing::Values(ReviveCase{"Pay99", 99, Ads::Granted, "PayBtn", false, 99, "Out Of Coin"},
                                           ReviveCase{"Pay100", 100, Ads::Granted, "PayBtn", true, 0, ""},
                                           ReviveCase{"WatchGranted", 30, Ads::Granted, "WatchAdsBtn", true, 30,
                                                      "Revive !"},
                                           ReviveCase{"WatchRefused", 30, Ads::Refused, "WatchAdsBtn", false, 30,
                                                      "Video Ads are unavailable at the moment"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveFixture, ASecondPayPressCostsNothingMore) {
    DieAfterCheckpoint(250, Ads::Granted);
    ASSERT_TRUE(Click("RewinPage/Panel/PayBtn"));
    // The second press goes straight to the handler, so it does not depend on the button still
    // being clickable. Starting from 250 leaves enough for two payments, so a double charge would
    // show as 50 instead of 150.
    panel->OnPressRewin();
    EXPECT_EQ(GameData::Coin(), 150);
}

TEST_F(ReviveFixture, TimeOutShowsTheLostPageOnce) {
    DieAfterCheckpoint(0, Ads::Granted);
    EXPECT_FALSE(CloseButton()->activeSelf());
    // Stops about 2.5 seconds before the end at the latest, inside the stretch where declining is
    // possible. The next wait of 4 seconds then carries the offer past its end.
    Seconds(panel->timeCountDown - 2.5f);
    EXPECT_TRUE(CloseButton()->activeSelf());  // the decline shows in the last seconds
    Seconds(4);
    EXPECT_EQ(CurrentPage(), "CompletedPage");
    auto pages = Pages();
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "CompletedPage"), 1);
    EXPECT_EQ(Lines("level", "event", "gameover").size(), 1u);
    EXPECT_EQ(Events("i_offerBox", Want{{"offerID", "Revive"}, {"offerResult", "Timeout"}}).size(), 1u);
    EXPECT_TRUE(LevelManager::Instance()->isGameFailed);
}

struct LateCase {
    const char* name;
    bool decline;  // else the advert never answers in time and the countdown runs out
};
void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

struct LateAdvert : ReviveFixture, ::testing::WithParamInterface<LateCase> {};

// Both cases close the offer while the advert is still unanswered, then deliver the most tempting
// late answer, a granted one. Nothing that a revive would change may move after that.
TEST_P(LateAdvert, AnsweringAfterTheOfferClosedChangesNothing) {
    DieAfterCheckpoint(0, Ads::Held);
    // Shortened before the press so that the time-out case does not have to sit through the
    // panel's usual wait.
    panel->advertWaitLimit = 2;
    ASSERT_TRUE(Click("RewinPage/Panel/WatchAdsBtn"));
    ASSERT_TRUE(panel->waitingForAdvert());
    Frames(1);
    ASSERT_TRUE(CloseButton()->activeSelf());  // never stuck waiting for the advert
    // Without a decline, the wait is long enough for the advert limit and a whole countdown to run
    // one after the other, plus a second to spare.
    if (GetParam().decline)
        ASSERT_TRUE(Click("RewinPage/Panel/CloseBtn"));
    else
        Seconds(panel->advertWaitLimit + panel->timeCountDown + 1);
    Seconds(0.5f);
    ASSERT_EQ(CurrentPage(), "CompletedPage");
    // Taken before the late answer, so a level restarted by it would show up as one more start
    // line.
    size_t starts = Lines("level", "event", "start").size();

    AnswerHeldAdvert(true);
    Seconds(1);
    EXPECT_EQ(CurrentPage(), "CompletedPage");
    EXPECT_EQ(Lines("level", "event", "start").size(), starts);
    EXPECT_EQ(GameData::Lives(), 0);
    EXPECT_EQ(Toasts("Revive !"), 0u);
    EXPECT_TRUE(Events("i_videoAds", Want{{"offerID", "Revive"}, {"result", "Completed"}}).empty());
    EXPECT_EQ(Lines("level", "event", "gameover").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Closed, LateAdvert,
                         ::testing::Values(LateCase{"ByDecline", true}, LateCase{"ByTimeOut", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pk::test
