/*
 * Checks when a saw's looping sound plays, by moving the camera on and off it, changing the audio
 * settings and posting ActiveAudio. Open must come first, since it loads the level and sets the
 * saw pointer that the checks use; Look then moves the camera and runs briefly so that visibility
 * can change.
 */
#include "game/objects/AudioSaw.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// saw.json: a saw at x 0 and a camera at x 30, off it.
struct Saws : HazardsWorld {
    AudioSaw* saw = nullptr;
    void Open(bool muted, float sfxVolume) {
        // Set before loading, so the saw meets these settings from its start.
        GameTool::AudioManager::SetIsMute(muted);
        GameTool::AudioManager::SetsfxVolume(sfxVolume);
        LoadLevel("saw.json");
        saw = Comp<AudioSaw>("Saw");
        Run(0.1f);
    }
    void Look(float x) {
        Place("camera", {x, 1});
        Run(0.1f);
    }
};

TEST_F(Saws, TheLoopPlaysOnlyOnScreenAtFullEffectVolumeAndUnmuted) {
    struct Case {
        const char* what;
        bool muted;
        float volume;
        bool plays;
    } cases[] = {
        {"sound on", false, 1, true}, {"muted", true, 1, false}, {"effects at half volume", false, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh world; the fixture's own TearDown later matches the last SetUp
        // here.
        TearDown();
        SetUp();
        Open(c.muted, c.volume);
        EXPECT_FALSE(saw->playing()) << "off screen";
        Look(0);
        EXPECT_TRUE(saw->checkOnBecameVisible);
        EXPECT_EQ(saw->playing(), c.plays);
        Look(30);
        EXPECT_FALSE(saw->playing());
        EXPECT_FALSE(saw->checkOnBecameVisible);
    }
}

TEST_F(Saws, ActiveAudioSwitchesTheLoopOfASawOnScreen) {
    Open(false, 1);
    Look(0);
    ASSERT_TRUE(saw->playing());
    PostEvent(nullptr, EventID::ActiveAudio, false);  // paused
    EXPECT_FALSE(saw->playing());
    Look(30);
    Look(0);
    EXPECT_FALSE(saw->playing()) << "coming on screen while sound effects are off";
    // The saw is still in view, so the event alone restarts the loop, with no new entry on screen
    // and no frame between.
    PostEvent(nullptr, EventID::ActiveAudio, true);  // resumed
    EXPECT_TRUE(saw->playing());
    Look(30);
    PostEvent(nullptr, EventID::ActiveAudio, true);
    EXPECT_FALSE(saw->playing()) << "not on screen";
    Obj("Saw")->SetActive(false);
    EXPECT_FALSE(saw->playing());
    EXPECT_EQ(GameTool::EventDispatcher::ListenerCount(EventID::ActiveAudio), 0u) << "its listener went with it";
}

}  // namespace
