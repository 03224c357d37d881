// The best time a win keeps for the leaderboard: the whole attempt's, respawns included.
#include "game/level/LevelTimes.hpp"
#include "game/level/TimeLevel.hpp"
#include "tests/game/meta/HomeFixture.hpp"

namespace pk::test {
namespace {

TEST_F(HomeFixture, AWinKeepsTheWholeAttemptsTimeWhenItIsTheBest) {
    GameData::SetLives(2);
    Services(Ads::Granted);
    Load("Level_01");
    Seconds(3);
    LevelManager::Instance()->Rewin();  // a death with a life left: the level reloads
    for (int i = 0; i < 120 && Lines("level", "event", "start").size() < 2; ++i) Frames(1);
    ASSERT_EQ(Lines("level", "event", "start").size(), 2u);
    auto* timer = engine->FindObjectOfType<TimeLevel>();
    ASSERT_NE(timer, nullptr);
    EXPECT_GT(timer->timer, 3.0f);  // the clock went on after the respawn
    Seconds(2);
    LevelManager::Instance()->Completed();
    const float best = LevelTimes::Best("Level_01");
    EXPECT_NEAR(best, timer->timer, 1e-4);
    EXPECT_GT(best, 5.5f);

    EXPECT_FALSE(LevelTimes::Record("Level_01", best + 10));
    EXPECT_TRUE(LevelTimes::Record("Level_01", best - 1));
    EXPECT_FLOAT_EQ(LevelTimes::Best("Level_01"), best - 1);
    EXPECT_LT(LevelTimes::Best("Level_02"), 0);  // never won
}

}  // namespace
}  // namespace pk::test
