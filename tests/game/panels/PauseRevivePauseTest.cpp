// The pause page of a real level: pause and resume, the audio switches, restart after a
// checkpoint, and skipping through a rewarded advert.
#include "game/level/PlayerController.hpp"
#include "game/level/SetupLevel.hpp"
#include "game/panels/PauseGame.hpp"
#include "tests/game/panels/PauseReviveFixture.hpp"

namespace pk::test {
namespace {

using Want = PauseReviveFixture::Want;

// Resuming posts the state of the effects setting rather than a plain true, so a player who had
// effects off must see false both times.
struct PauseCase {
    const char* name;
    float sfxVolume;
    std::vector<bool> posted;  // ActiveAudio on pause, then on resume
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

struct PauseResume : PauseReviveFixture, ::testing::WithParamInterface<PauseCase> {};

// Each click is followed by half a second, 30 frames, for the page animation to end. The pages
// must animate even though the time scale is 0 by then.
TEST_P(PauseResume, FreezesAndResumesPostingActiveAudio) {
    GameTool::AudioManager::SetsfxVolume(GetParam().sfxVolume);
    StartLevel();
    ASSERT_TRUE(Click("GamePage/PauseBtn"));
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "PausePage");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Events("i_button", Want{{"sourceID", "Game"}, {"buttonID", "Pause"}, {"gd_level", "1"}}).size(), 1u);

    ASSERT_TRUE(Click("PausePage/Panel/ResumeBtn"));
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "GamePage");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Comparing the whole list also catches a post too many or one in the wrong order.
    EXPECT_EQ(activeAudio, GetParam().posted);
    EXPECT_EQ(Events("i_button", Want{{"sourceID", "PausePopup"}, {"buttonID", "ClosePasePopup"}}).size(), 1u);
}

// The last argument turns each case into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Effects, PauseResume,
                         ::testing::Values(PauseCase{"EffectsOn", 1.0f, {false, true}},
                                           PauseCase{"EffectsOff", 0.0f, {false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseReviveFixture, ResumeDuringThePopInLeavesPlayRunning) {
    StartLevel();
    ASSERT_TRUE(Click("GamePage/PauseBtn"));
    // Nine frames are 0.15 s, well short of the 30 frames the other tests allow for the page to
    // open.
    Frames(9);  // the panel is still growing; its late re-freeze must not stop play
    ASSERT_TRUE(Click("PausePage/Panel/ResumeBtn"));
    // A full second gives any freeze still pending from the opening animation time to strike
    // before the time scale is checked.
    Seconds(1);
    EXPECT_EQ(CurrentPage(), "GamePage");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The second tap needs no extra wait: the two frames that Tap itself steps must be enough to bring
// back the game page and normal time.
TEST_F(PauseReviveFixture, BackKeyPausesAndResumes) {
    StartLevel();
    Tap("escape");
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "PausePage");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap("escape");
    EXPECT_EQ(CurrentPage(), "GamePage");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Away from the game (a call, another app, the window left) the level pauses: coming back
// finds the pause page and a stopped clock, the same when the loss and the return arrive in one
// frame (an app back from the background). Away from the pause page nothing more happens.
TEST_F(PauseReviveFixture, LosingTheFocusMidLevelComesBackToThePausePage) {
    for (bool together : {false, true}) {
        StartLevel();
        Seconds(1);
        ASSERT_EQ(CurrentPage(), "GamePage");
        input->Queue({InputEvent::Kind::Focus, "", 0, {}, 0});
        if (together) input->Queue({InputEvent::Kind::Focus, "", 1, {}, 0});
        Frames(1);
        EXPECT_EQ(CurrentPage(), "PausePage") << together;
        EXPECT_EQ(Time::timeScale(), 0.0f) << together;
        const double gameTime = Time::time();
        Seconds(1);
        EXPECT_EQ(Time::time(), gameTime) << together;
        if (!together) input->Queue({InputEvent::Kind::Focus, "", 1, {}, 0});
        Seconds(0.5f);
        EXPECT_EQ(CurrentPage(), "PausePage") << together;
        input->Queue({InputEvent::Kind::Focus, "", 0, {}, 0});
        input->Queue({InputEvent::Kind::Focus, "", 1, {}, 0});
        Frames(2);
        EXPECT_EQ(CurrentPage(), "PausePage") << together;
        ASSERT_TRUE(Click("PausePage/Panel/ResumeBtn"));
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

// Music is pressed once and stays off, while sound is pressed twice and returns to 1. Each press
// logs its own event, hence counts of 1 and 2.
TEST_F(PauseReviveFixture, SwitchesTurnMusicAndEffectsOffAndOn) {
    StartLevel();
    ASSERT_TRUE(Click("GamePage/PauseBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("PausePage/Panel/MusicToggle"));
    ASSERT_TRUE(Click("PausePage/Panel/SoundToggle"));
    EXPECT_EQ(GameTool::AudioManager::musicVolume(), 0.0f);
    EXPECT_EQ(GameTool::AudioManager::sfxVolume(), 0.0f);
    ASSERT_TRUE(Click("PausePage/Panel/SoundToggle"));
    EXPECT_EQ(GameTool::AudioManager::sfxVolume(), 1.0f);
    EXPECT_EQ(Events("i_button", Want{{"buttonID", "ToggleMusic"}, {"gd_level", "1"}}).size(), 1u);
    EXPECT_EQ(Events("i_button", Want{{"buttonID", "ToggleSound"}}).size(), 2u);
}

TEST_F(PauseReviveFixture, RestartAfterACheckpointStartsAtTheLevelStart) {
    StartLevel();
    PlayerController* player = LevelManager::Instance()->GetPlayer();
    ASSERT_NE(player, nullptr);
    player->transform()->SetPosition({43.5f, 1.0f});  // onto the first checkpoint
    Frames(10);
    // The saved point is the checkpoint's own position, height 0.6, not the height of 1.0 at which
    // the player was placed.
    ASSERT_EQ(LevelManager::currentPos, Vec2(43.5f, 0.6f));
    LevelManager::Instance()->AddPoints(3);
    LevelManager::headBossSave = 40;  // as a boss kit leaves it

    ASSERT_TRUE(Click("GamePage/PauseBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("PausePage/Panel/RestartBtn"));
    // No frame has run since the click, so the checkpoint, coins, boss value and time scale must
    // all be reset by the button press itself, before the scene is loaded again.
    EXPECT_EQ(LevelManager::currentPos, Vec2(0, 0));
    EXPECT_EQ(LevelManager::coinReward, 0);
    EXPECT_EQ(LevelManager::headBossSave, 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Events("i_button", Want{{"sourceID", "PausePopup"}, {"buttonID", "Replay"}, {"gd_level", "1"}}).size(),
              1u);

    ASSERT_TRUE(WaitForLevelStart());
    // The newest start line must say that this is a fresh attempt. A revive writes the same event
    // with `respawn` true.
    EXPECT_EQ(Lines("level", "event", "start").back()["respawn"], false);
    Frames(5);
    EXPECT_EQ(LevelManager::Instance()->score, 0);
    Vec2 at = LevelManager::Instance()->GetPlayer()->transform()->position();
    Vec2 start = SetupLevel::Instance()->starPos;
    EXPECT_NEAR(at.x, start.x, 0.5f);
}

struct SkipCase {
    const char* name;
    PauseReviveFixture::Ads ads;
    // Expected zero-based level index once the button has been pressed twice.
    int levelAfter;
    const char* videoResult;
    size_t videoEvents;  // a refused advert may be asked for again; a watched one skips once
    bool leaves;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

struct SkipLastLevel : PauseReviveFixture, ::testing::WithParamInterface<SkipCase> {};

// Granted adverts answer within the click, so the level index can be checked without stepping a
// frame. Skipping from index 11 wraps to 0 and leaves the highest level reached and the coins as
// they were.
TEST_P(SkipLastLevel, WrapsToTheFirstOnlyWhenTheAdvertIsWatched) {
    const SkipCase& c = GetParam();
    GameData::SetCurrentLevel(11);  // the last of the twelve catalogue entries
    GameData::SetmaxReachedLevel(11);
    GameData::SetCoin(500);
    StartLevel(c.ads);
    ASSERT_TRUE(Click("GamePage/PauseBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("PausePage/Panel/SkipBtn"));
    // A second press before the scene changes must not skip a second level.
    engine->GetSystem<UISystem>()->Click("PausePage/Panel/SkipBtn");

    EXPECT_EQ(GameData::CurrentLevel(), c.levelAfter);
    EXPECT_EQ(GameData::maxReachedLevel(), 11);
    EXPECT_EQ(GameData::Coin(), 500);
    // Both presses count here: a watched advert gives one Completed event because the second press
    // is ignored, while a refused one gives two Cancel events.
    EXPECT_EQ(Events("i_videoAds", Want{{"offerID", "SkipInGame"}, {"result", c.videoResult}}).size(), c.videoEvents);
    // When the level is not left, this steps the full 3 s, 180 frames, to show that no late scene
    // change follows; the pause page must still be up and frozen after it.
    EXPECT_EQ(WaitForLevelStart(3), c.leaves);
    if (!c.leaves) {
        EXPECT_EQ(CurrentPage(), "PausePage");
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, SkipLastLevel,
    ::testing::Values(SkipCase{"Watched", PauseReviveFixture::Ads::Granted, 0, "Completed", 1, true},
                      SkipCase{"Failed", PauseReviveFixture::Ads::Refused, 11, "Cancel", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 10 of 12 moves on to 11, and 11 wraps to 0. A single level leads back to itself, and an
// empty catalogue must give 0, where a plain modulo would divide by zero.
TEST(PauseGameRules, NextLevelIndexWrapsAtTheCatalogueEnd) {
    struct Row {
        int current, count, next;
    };
    for (Row r : {Row{0, 12, 1}, Row{10, 12, 11}, Row{11, 12, 0}, Row{0, 1, 0}, Row{3, 0, 0}})
        EXPECT_EQ(PauseGame::NextLevelIndex(r.current, r.count), r.next) << r.current << " of " << r.count;
}

}  // namespace
}  // namespace pk::test
