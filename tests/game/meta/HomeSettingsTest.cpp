#include "HomeFixture.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/PlayerSettings.hpp"

using namespace pk;

namespace {

using HomeSettings = test::HomeFixture;

const std::string kPage = "MenuCanvas/SettingPage/";

// The home screen's settings page has the screen shake in its row and opens every other
// setting (the controls among them) over itself; the back key closes that and keeps the
// settings page, a second one leaves it as before.
TEST_F(HomeSettings, ShakeIsOnThePageAndControlsOpenEverySettingOverIt) {
    Home();
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/SettingsBtn"));
    Seconds(0.5f);
    ASSERT_EQ(CurrentPage(), "SettingPage");
    auto text = [&](const std::string& path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<Label>()->displayedText() : "no " + path;
    };
    // Find sees active objects only: what it does not find is not shown.
    auto shown = [&](const std::string& path) { return Find(path) != nullptr; };
    const std::string shake = kPage + "Panel/MoreSettings/ScreenShakeSlot/ShakeBtn";
    EXPECT_EQ(text(shake + "/Text"), "FULL");
    ASSERT_TRUE(Click(shake));
    EXPECT_EQ(store.GetInt("ScreenShake", -1), 0);
    EXPECT_EQ(text(shake + "/Text"), "OFF");
    EXPECT_FLOAT_EQ(TweenSystem::Shake().intensityScale(), 0);

    ASSERT_TRUE(Click(kPage + "Panel/MoreSettings/ControlsSlot/ControlsBtn"));
    Frames(1);
    EXPECT_TRUE(shown(kPage + "SettingsPanel"));
    EXPECT_FALSE(shown(kPage + "Panel"));
    // The full panel shows what the page's row set, and changes the row in turn.
    EXPECT_EQ(text(kPage + "SettingsPanel/Panel/ShakeBtn/Text"), "OFF");
    ASSERT_TRUE(Click(kPage + "SettingsPanel/Panel/ShakeBtn"));
    EXPECT_EQ(PlayerSettings::ScreenShake(), PlayerSettings::Shake::Reduced);

    Tap("escape");
    EXPECT_FALSE(shown(kPage + "SettingsPanel"));
    EXPECT_TRUE(shown(kPage + "Panel"));
    EXPECT_EQ(CurrentPage(), "SettingPage");
    Frames(1);
    EXPECT_EQ(text(shake + "/Text"), "REDUCED");
    Tap("escape");
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "GameTitle");
}

}  // namespace
