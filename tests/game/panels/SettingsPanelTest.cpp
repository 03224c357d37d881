#include "PauseReviveFixture.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/PlayerSettings.hpp"

using namespace pk;

namespace {

struct SettingsPanelTest : test::PauseReviveFixture {
    void OpenSettings() {
        StartLevel();
        ASSERT_TRUE(Click("GamePage/PauseBtn"));
        Seconds(0.5f);
        ASSERT_TRUE(Click("PausePage/Panel/SettingsBtn"));
        Frames(1);
    }
    bool Active(const std::string& path) {
        GameObject* go = engine->Find("LevelHUD/" + path);
        return go && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        GameObject* go = engine->Find("LevelHUD/" + path);
        return go ? go->GetComponent<Label>()->displayedText() : "";
    }
    void TearDown() override {
        Localization::SetLanguage("en");
        test::PauseReviveFixture::TearDown();
    }
};

const std::string kPanel = "PausePage/SettingsPanel/Panel/";

// The pause page's settings open over it and the back key closes them, back on the pause
// page with the level still paused; the next back key resumes as before.
TEST_F(SettingsPanelTest, TheBackKeyClosesTheSettingsBeforeItResumesTheLevel) {
    OpenSettings();
    EXPECT_TRUE(Active("PausePage/SettingsPanel"));
    EXPECT_FALSE(Active("PausePage/Panel"));
    Tap("escape");
    EXPECT_FALSE(Active("PausePage/SettingsPanel"));
    EXPECT_TRUE(Active("PausePage/Panel"));
    EXPECT_EQ(CurrentPage(), "PausePage");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap("escape");
    EXPECT_EQ(CurrentPage(), "GamePage");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// What the player sets is stored under its key and takes effect at once; the keys the game
// already had keep their meaning (volumes 0 to 1, "Vibration" 1 for switched on).
TEST_F(SettingsPanelTest, EachSettingIsStoredAndTakesEffect) {
    OpenSettings();
    engine->Find("LevelHUD/" + kPanel + "MusicSlider")->GetComponent<Slider>()->SetValue(0.3f);
    EXPECT_FLOAT_EQ(store.GetFloat("Music Volume", -1), 0.3f);
    engine->Find("LevelHUD/" + kPanel + "SoundSlider")->GetComponent<Slider>()->SetValue(0.6f);
    EXPECT_FLOAT_EQ(store.GetFloat("SFX Volume", -1), 0.6f);

    ASSERT_TRUE(Click(kPanel + "VibrationToggle"));
    EXPECT_EQ(store.GetInt("Vibration", -1), 1);
    ASSERT_TRUE(Click(kPanel + "VibrationToggle"));
    EXPECT_EQ(store.GetInt("Vibration", -1), 0);

    struct Shake {
        int stored;
        const char* shown;
        float intensity;
    } shakes[] = {{0, "OFF", 0}, {1, "REDUCED", 0.4f}, {2, "FULL", 1}};
    EXPECT_EQ(Text(kPanel + "ShakeBtn/Text"), "FULL");
    for (const Shake& s : shakes) {
        ASSERT_TRUE(Click(kPanel + "ShakeBtn"));
        EXPECT_EQ(store.GetInt("ScreenShake", -1), s.stored);
        EXPECT_EQ(Text(kPanel + "ShakeBtn/Text"), s.shown);
        EXPECT_FLOAT_EQ(TweenSystem::Shake().intensityScale(), s.intensity);
    }

    engine->Find("LevelHUD/" + kPanel + "SizeSlider")->GetComponent<Slider>()->SetValue(1.2f);
    EXPECT_FLOAT_EQ(store.GetFloat("TouchControlsScale", -1), 1.2f);
    ASSERT_TRUE(Click(kPanel + "LeftHandedToggle"));
    EXPECT_EQ(store.GetInt("TouchControlsLeftHanded", -1), 1);

    // The five tables, in turn, each showing itself by its own name.
    EXPECT_EQ(Text(kPanel + "LanguageBtn/Text"), "English");
    ASSERT_TRUE(Click(kPanel + "LanguageBtn"));
    EXPECT_EQ(Localization::CurrentLanguage(), "es");
    EXPECT_EQ(store.GetString("Language", ""), "es");
    Frames(1);
    EXPECT_EQ(Text(kPanel + "Ribbon/Title"), "AJUSTES");
    EXPECT_EQ(Text(kPanel + "LanguageBtn/Text"), Localization::LanguageName("es"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(kPanel + "LanguageBtn"));
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

// A binding button waits for the next key (or pad button), which then moves the action to
// it; the back key gives up the wait and leaves the settings open.
TEST_F(SettingsPanelTest, ABindingButtonTakesTheNextKeyOfItsKind) {
    OpenSettings();
    EXPECT_EQ(Text(kPanel + "JumpKey/Text"), "SPACE");
    ASSERT_TRUE(Click(kPanel + "JumpKey"));
    Frames(1);
    EXPECT_EQ(Text(kPanel + "WaitText"), "PRESS A KEY");
    Tap("gamepad_y");  // a pad button is not a key
    EXPECT_EQ(Text(kPanel + "JumpKey/Text"), "...");
    Tap("w");
    EXPECT_EQ(Text(kPanel + "JumpKey/Text"), "W");
    EXPECT_EQ(Text(kPanel + "WaitText"), "");
    EXPECT_EQ(PlayerSettings::KeyFor(PlayerSettings::Action::Jump, false), "w");
    EXPECT_NE(store.GetString("ControlBindings", "").find("\"w\""), std::string::npos);

    ASSERT_TRUE(Click(kPanel + "RightPad"));
    Frames(1);
    Tap("escape");
    EXPECT_TRUE(Active("PausePage/SettingsPanel"));
    EXPECT_EQ(Text(kPanel + "RightPad/Text"), "D-PAD \u2192");
    ASSERT_TRUE(Click(kPanel + "RightPad"));
    Frames(1);
    Tap("gamepad_rightshoulder");
    EXPECT_EQ(Text(kPanel + "RightPad/Text"), "RB");

    ASSERT_TRUE(Click(kPanel + "ResetBtn"));
    EXPECT_EQ(Text(kPanel + "JumpKey/Text"), "SPACE");
    EXPECT_FALSE(store.HasKey("ControlBindings"));
}

}  // namespace
