/*
 * Loads the audio recipes of the content folder and measures the rendered clips for length, level,
 * harshness, clean endings and loop seams. The library is loaded once for the suite and shared by
 * the tests, which fetch clips from it by name. The tables give the accepted length of each clip,
 * and one check routine serves both effects and music. A second library is loaded only to show
 * that rendering gives the same samples again.
 */
#include <gtest/gtest.h>

#include <map>

#include "AudioTestUtil.hpp"
#include "BuildPaths.hpp"
#include "engine/audio/ClipLibrary.hpp"

namespace pk {
namespace {

// The clips the game asks for by name, with the length each should plausibly have.
struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
};

const Expected kEffects[] = {
    {"button", 0.02, 0.3},     {"Click", 0.02, 0.3},        {"jump", 0.1, 0.6},     {"star", 0.2, 1.5},
    {"checkPoint", 0.3, 2.5},  {"splat", 0.1, 0.8},         {"deadSfx", 0.6, 3.0},  {"dameSfx", 0.1, 0.8},
    {"enemyDeath", 0.15, 1.0}, {"yeah", 0.3, 1.5},          {"Victory", 1.0, 4.0},  {"rainCoin", 0.5, 2.5},
    {"destroyCage", 0.3, 2.0}, {"rescueSmile", 0.4, 2.0},   {"blink", 0.1, 1.0},    {"boom", 0.5, 2.5},
    {"water", 0.3, 1.5},       {"screamingZone", 0.5, 2.5}, {"bossJump", 0.3, 1.5}, {"bossTired", 0.5, 2.5},
    {"bossaudio1", 0.5, 2.5},  {"bossaudio2", 0.4, 2.0},    {"saw", 0.2, 2.0},      {"intro1", 0.3, 1.5},
    {"intro2", 0.3, 1.5},      {"intro3", 0.3, 1.5},        {"intro4", 0.3, 1.5},
};
const Expected kMusic[] = {{"BG", 30.0, 120.0}, {"Boss", 25.0, 120.0}, {"Logo", 2.0, 8.0}};
// The clips that must be marked as loops. The saw is an effect that loops, so it is listed here as
// well as among the effects.
const char* kLoops[] = {"BG", "Boss", "Logo", "saw"};

class ContentClips : public ::testing::Test {
protected:
    // Runs once before the suite's first test. Load errors are kept in report_ and turned into
    // failures by EveryRecipeLoads, so they do not stop the other tests.
    static void SetUpTestSuite() {
        library_ = new ClipLibrary();
        report_ = library_->LoadDirectory(std::filesystem::path(PK_CONTENT_DIR) / "audio");
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static ClipLibrary* library_;
    static AudioLoadReport report_;
};
ClipLibrary* ContentClips::library_ = nullptr;
AudioLoadReport ContentClips::report_;

TEST_F(ContentClips, EveryRecipeLoads) {
    for (const auto& e : report_.errors) ADD_FAILURE() << e;
}

// The ASSERTs leave only this function, so a missing clip is reported and the caller goes on with
// the next one.
void CheckClip(ClipLibrary& library, const Expected& e) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(library.Has(e.name));
    auto pcm = library.Wait(e.name);
    ASSERT_NE(pcm, nullptr);
    double seconds = pcm->Seconds();
    // Info gives a length without the samples, and it has to agree with the length of the clip
    // once rendered.
    EXPECT_DOUBLE_EQ(seconds, library.Info(e.name).seconds) << "length promised before rendering";
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    auto left = audiotest::Left(*pcm);
    EXPECT_GT(audiotest::Rms(left), 0.02f) << "too quiet to hear";
    EXPECT_LT(audiotest::Peak(*pcm), 0.97f) << "clips";
    // Together with the line above, this keeps the loudest sample of either channel between 0.3
    // and 0.97 of full scale.
    EXPECT_GT(audiotest::Peak(*pcm), 0.3f) << "too low a level";
    // Harsh means fizz: unfiltered squares, saws and noise put a fifth of their energy up here.
    EXPECT_LT(audiotest::EnergyAbove(left, 7000.0f), 0.05f) << "harsh";
    // A loop is meant to be sounding at its end, so only one-shot clips are checked. Their last
    // 220 frames, about 5 ms at 44.1 kHz, must have an RMS below 1% of the clip's peak: for a peak
    // of 0.5, below 0.005.
    if (!pcm->loops) {
        std::vector<float> tail(left.end() - 220, left.end());
        EXPECT_LT(audiotest::Rms(tail), 0.01f * audiotest::Peak(*pcm)) << "cut off while still sounding";
    }
}

TEST_F(ContentClips, EffectsSoundCleanAndFitTheirLength) {
    for (const auto& e : kEffects) CheckClip(*library_, e);
}

TEST_F(ContentClips, MusicSoundsCleanAndFitsItsLength) {
    for (const auto& e : kMusic) CheckClip(*library_, e);
}

TEST_F(ContentClips, LoopsJoinWithoutAClick) {
    for (const char* name : kLoops) {
        auto pcm = library_->Wait(name);
        ASSERT_NE(pcm, nullptr) << name;
        EXPECT_TRUE(pcm->loops) << name;
        // The jump from the last sample to the first may be at most slightly larger than the steps
        // the wave makes near the seam anyway.
        EXPECT_LT(audiotest::SeamRatio(audiotest::Left(*pcm)), 1.2f) << name;
    }
}

TEST_F(ContentClips, RenderingIsRepeatable) {
    ClipLibrary again;
    again.LoadDirectory(std::filesystem::path(PK_CONTENT_DIR) / "audio");
    // Compares every sample exactly, so noise in a recipe has to come out the same on each load.
    for (const char* name : {"boom", "water", "Logo"})
        EXPECT_EQ(again.Wait(name)->samples, library_->Wait(name)->samples) << name;
}

}  // namespace
}  // namespace pk
