// The spoken intro: the two sequences' clips and pauses, the skip, and the level map sending
// a player who has not seen it to the intro first.
#include "game/meta/IntroController.hpp"
#include "tests/game/meta/HomeFixture.hpp"

namespace pk::test {
namespace {

// SetUp brings up the home screen before it looks for the panel, so each test begins on the title
// page with the panel closed and both pointers valid.
struct Intro : HomeFixture {
    IntroController* intro = nullptr;
    GameObject* panel = nullptr;
    void SetUp() override {
        HomeFixture::SetUp();
        Home();
        // The fixture's Find returns active objects only, so the closed panel is reached from its
        // parent through Transform::Find.
        Transform* t = Find("MenuCanvas")->transform()->Find("IntroPanel");  // inactive until opened
        ASSERT_NE(t, nullptr);
        panel = t->gameObject();
        intro = panel->GetComponent<IntroController>();
        ASSERT_NE(intro, nullptr);
    }
    bool TargetShown() const { return intro->target->activeSelf(); }
};

// fromButton picks OpenIntroFromUI over OpenIntro. The two play the same clips and differ in
// targetAtEnd: the target stays shown after OpenIntro and is hidden after OpenIntroFromUI.
struct SequenceCase {
    const char* name;
    bool fromButton;
    bool targetAtEnd;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
struct IntroSequence : Intro, ::testing::WithParamInterface<SequenceCase> {};

TEST_P(IntroSequence, PlaysEachClipThenWaitsItsPause) {
    panel->SetActive(true);
    if (GetParam().fromButton)
        intro->OpenIntroFromUI();
    else
        intro->OpenIntro();
    // Step i's clip starts when the pauses before it are over: 0, 1.5, 6.2, 8.7; the end at 12.7.
    struct Step {
        float at;
        const char* clip;
    };
    float clock = 0;
    // The samples lie in pairs around each change: 1.45 and 1.6 s bracket the switch to intro2 at
    // 1.5, so a clip that starts more than 0.1 s off fails.
    for (Step s : {Step{0.1f, "intro1"}, Step{1.45f, "intro1"}, Step{1.6f, "intro2"}, Step{6.15f, "intro2"},
                   Step{6.3f, "intro3"}, Step{8.65f, "intro3"}, Step{8.8f, "intro4"}, Step{12.65f, "intro4"}}) {
        // Seconds runs on by an amount, so it gets the gap since the last sample, such as 1.6 -
        // 1.45 = 0.15.
        Seconds(s.at - clock);
        clock = s.at;
        EXPECT_EQ(intro->currentClip(), s.clip) << "at " << s.at << " s";
        EXPECT_TRUE(intro->playing());
        EXPECT_TRUE(TargetShown());
    }
    // 12.65 + 0.15 = 12.8 s, just past the end at 12.7.
    Seconds(0.15f);
    EXPECT_FALSE(intro->playing());
    EXPECT_EQ(TargetShown(), GetParam().targetAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Both, IntroSequence,
                         ::testing::Values(SequenceCase{"FirstLevelStart", false, true},
                                           SequenceCase{"IntroButton", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Intro, OpeningAgainStartsOverAndCloseStopsAndMutes) {
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/SettingsBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/SettingPage/Panel/IntroBtn"));
    // 7 s falls in the third step, between 6.2 and 8.7.
    Seconds(7);
    EXPECT_EQ(intro->currentClip(), "intro3");
    intro->OpenIntroFromUI();
    Frames(1);
    EXPECT_EQ(intro->currentClip(), "intro1");
    EXPECT_FALSE(intro->muted());
    intro->CloseIntro();
    EXPECT_TRUE(intro->muted());
    EXPECT_FALSE(intro->playing());
    // A sequence still running would have gone on to intro2 after 1.5 s.
    Seconds(3);
    EXPECT_EQ(intro->currentClip(), "intro1");  // nothing went on
}

TEST_F(Intro, SkipOfAWatchedIntroOnlyClosesIt) {
    // With this flag set the skip closes the panel and loads nothing; without it the same button
    // starts a level, as the last test here shows.
    GameData::SetWatchedIntro(true);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/SettingsBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/SettingPage/Panel/IntroBtn"));
    Seconds(2);
    ASSERT_TRUE(Click("MenuCanvas/IntroPanel/SkipBtn"));
    Seconds(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(CurrentPage(), "SettingPage");
    EXPECT_EQ(engine->scenes().activeScene().name, "Main_Menu");
}

TEST_F(Intro, ANewPlayerOnTheMapSeesTheIntroThenTheChosenLevel) {
    GameData::SetCurrentLevel(3);  // levels 1 to 4 are open
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/LevelsBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/LevelMap/Chooser/JungleCard"));
    Frames(3);
    ASSERT_TRUE(Click("MenuCanvas/LevelMap/JungleMap/View/Content/Buttons/lv2"));
    Seconds(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(intro->playing());
    EXPECT_EQ(engine->scenes().activeScene().name, "Main_Menu");  // no level yet

    Tap("escape");  // the back key is the skip
    EXPECT_TRUE(GameData::WatchedIntro());
    ASSERT_TRUE(WaitForScene("Level_02"));
    // PlayedLevel and CurrentLevel are indices from 0: lv2 is played as 1, while the stored
    // progress keeps its 3.
    EXPECT_EQ(PlayedLevel::Get(), 1);
    EXPECT_EQ(GameData::CurrentLevel(), 3);
}

TEST_F(Intro, TheIntroButtonsSkipStartsLevelOneForANewPlayer) {
    // Index 5 stands for Level_06, yet the skip after the settings page's button goes to Level_01:
    // the stored progress does not choose the level here.
    GameData::SetCurrentLevel(5);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/SettingsBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/SettingPage/Panel/IntroBtn"));
    Seconds(1);
    ASSERT_TRUE(Click("MenuCanvas/IntroPanel/SkipBtn"));
    ASSERT_TRUE(WaitForScene("Level_01"));
    EXPECT_TRUE(GameData::WatchedIntro());
    EXPECT_EQ(PlayedLevel::Get(), 0);
}

}  // namespace
}  // namespace pk::test
