/*
 * Plays clips through the SDL mixer backend and asks it about sources, music, effects and pausing.
 * A flat test buffer is enough, because only the state is checked and not the sound. The second
 * test names a driver that does not exist and expects the silent backend in its place. Both tests
 * change SDL hints, which hold for the whole process.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "AudioTestUtil.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/SdlMixerBackend.hpp"

namespace pk {
namespace {

// Fills both channels with one constant value; the size is doubled because samples are stored as
// left and right pairs.
std::shared_ptr<const PcmBuffer> Tone(size_t frames) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->samples.assign(frames * 2, 1000);
    return pcm;
}

// SDL's dummy driver mixes for real, so the mixer's own state can be checked without a device.
TEST(SdlMixerBackendTest, PlaysLoopsAndPausesOnTheMixer) {
    // Has to come before Open, since SDL chooses its driver when audio is opened.
    ConfigureAudioHints(AudioOutput::Silent);
    std::string error;
    auto mixer = SdlMixerBackend::Open(error);
    ASSERT_NE(mixer, nullptr) << error;
    ClipData hum{"hum", 1.0, Tone(44100)};
    ClipData tune{"tune", 1.0, Tone(44100)};

    SourceId a = mixer->CreateSource(), b = mixer->CreateSource();
    mixer->PlaySource(a, hum, 0.5f, true);
    mixer->PlaySource(b, hum, 0.5f, true);
    EXPECT_TRUE(mixer->IsSourcePlaying(a));
    EXPECT_TRUE(mixer->IsSourcePlaying(b));
    mixer->StopSource(a);
    EXPECT_FALSE(mixer->IsSourcePlaying(a));
    EXPECT_TRUE(mixer->IsSourcePlaying(b));  // each source has a channel of its own

    mixer->PlayMusic(tune, 0.7f, true);
    EXPECT_TRUE(mixer->IsMusicPlaying());
    mixer->PlayEffect(hum, 1.0f);
    mixer->PlayEffect(hum, 1.0f);
    EXPECT_EQ(mixer->PlayingEffects(), 2);  // effects mix

    mixer->PauseAll();
    EXPECT_TRUE(mixer->IsPaused());
    // An effect asked for while paused is dropped, so the count stays at two.
    mixer->PlayEffect(hum, 1.0f);
    EXPECT_EQ(mixer->PlayingEffects(), 2);
    mixer->Update(0.5);
    EXPECT_DOUBLE_EQ(mixer->SourceTime(b), 0.0);  // paused time does not count
    mixer->ResumeAll();
    // Source time follows the step passed to Update, not the mixer's own progress, so 0.25 can be
    // expected almost exactly.
    mixer->Update(0.25);
    EXPECT_NEAR(mixer->SourceTime(b), 0.25, 1e-9);

    mixer->StopMusic();
    EXPECT_FALSE(mixer->IsMusicPlaying());
    // A destroyed id may still be asked about and reads as not playing.
    mixer->DestroySource(b);
    EXPECT_FALSE(mixer->IsSourcePlaying(b));
}

TEST(SdlMixerBackendTest, NoDeviceFallsBackToSilentWithOneWarning) {
    // Override priority makes this hint win even over a driver set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    audiotest::WarningCapture warnings;
    auto backend = CreateAudioBackend(AudioOutput::Device);
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->NeedsPcm());  // the silent backend
    EXPECT_EQ(warnings.lines.size(), 1u);
    // Hints outlast the test, so the output is set back to silent for tests that run later in the
    // process.
    ConfigureAudioHints(AudioOutput::Silent);
}

}  // namespace
}  // namespace pk
