// The way home from the end page of a real level, won or lost, by its button and the back key.
#include "game/panels/VictoryPanel.hpp"
#include "tests/game/panels/PauseReviveFixture.hpp"

namespace pk::test {
namespace {

using Want = PauseReviveFixture::Want;

bool ReachesHome(PauseReviveFixture& f) {
    for (int i = 0; i < 600; ++i) {
        f.Frames(1);
        if (f.engine->scenes().activeScene().name == "Main_Menu") return true;
    }
    return false;
}

TEST_F(PauseReviveFixture, TheLostEndPageLeadsHomeByItsButton) {
    StartLevel();
    LevelManager::Instance()->GameOver();
    Seconds(1);
    ASSERT_EQ(CurrentPage(), "CompletedPage");
    ASSERT_TRUE(Click("CompletedPage/Corner/HomeBtn"));
    EXPECT_TRUE(ReachesHome(*this));
    EXPECT_EQ(Events("i_button", Want{{"sourceID", "LosePopup"}, {"buttonID", "GoHome"}}).size(), 1u);
}

TEST_F(PauseReviveFixture, TheBackKeyClosesAPromptOverTheWonEndPageThenGoesHome) {
    GameData::SetCurrentLevel(9);  // a tenth level: the rate prompt comes up over the page
    StartLevel();
    LevelManager::Instance()->Completed();
    Seconds(1);
    ASSERT_EQ(CurrentPage(), "CompletedPage");
    GameObject* prompt = VictoryPanel::Instance()->ratePanel.Get();
    ASSERT_TRUE(prompt->activeSelf());
    Tap("escape");
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(engine->scenes().activeScene().name, "Level_01");
    Tap("escape");
    EXPECT_TRUE(ReachesHome(*this));
    EXPECT_EQ(Events("i_button", Want{{"sourceID", "WinPopup"}, {"buttonID", "GoHome"}}).size(), 1u);
}

}  // namespace
}  // namespace pk::test
