/*
 * Checks camera shakes built from the shipped preset file and the loader's handling of bad text.
 * Loaded gives each test a seeded shaker, and Record steps it frame by frame and samples its
 * offsets, so whole runs can be compared. Shakes are followed through handles from start to
 * fade-out, where the offsets must be exactly zero and not merely small, or the camera would rest
 * slightly off its place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/tween/CameraShake.hpp"

using namespace pk;

namespace {
std::string PresetsPath() { return std::string(PK_CONTENT_DIR) + "/shake_presets.json"; }

CameraShake Loaded(uint64_t seed) {
    CameraShake shake(seed);
    std::string error;
    // A failed load does not stop the helper; the loader's message is printed and the test goes on
    // with whatever presets the shaker has.
    EXPECT_TRUE(shake.LoadPresets(PresetsPath(), error)) << error;
    return shake;
}

struct Frame {
    Vec2 position;
    float rotation;
};

// Samples after each step, so the first entry is the state at 1/60 s. The shaker itself is
// advanced, and a second call carries on where the first stopped.
std::vector<Frame> Record(CameraShake& shake, int frames) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        shake.Update(1.0f / 60);
        out.push_back({shake.positionOffset(), shake.rotationOffset()});
    }
    return out;
}
}  // namespace

TEST(CameraShake, ThePresetFileNamesTheOneShotsAndTheConstantShakes) {
    CameraShake shake = Loaded(1);
    for (const char* name : {"SmallExplosion", "LargeExplosion", "Bump", "Earthquake", "Vibration", "RoughDriving"})
        EXPECT_NE(shake.presets().Find(name), nullptr) << name;
    auto constant = shake.presets().ConstantNames();
    // Counting, not just finding, also catches a name that is listed twice.
    EXPECT_EQ(std::count(constant.begin(), constant.end(), "Earthquake"), 1);
    EXPECT_EQ(std::count(constant.begin(), constant.end(), "SmallExplosion"), 0);
}

// Each case breaks one rule: a missing field, a negative magnitude, a misspelt field, an array of
// the wrong length, a one-shot with no duration, a wrong container type and cut-off JSON. The
// message must name the source passed to LoadText as well as the fault.
TEST(CameraShake, BadPresetDataFailsNamingThePresetAndField) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"presets": {"Boom": {"magnitude": 1, "roughness": 1, "fadeIn": 0}}})",
         R"("Boom": field "fadeOut" is missing)"},
        {R"({"presets": {"Boom": {"magnitude": -1, "roughness": 1, "fadeIn": 0, "fadeOut": 1}}})",
         R"(field "magnitude")"},
        {R"({"presets": {"Boom": {"magnitude": 1, "roughness": 1, "fadeIn": 0, "fadeOut": 1, "rougness": 2}}})",
         R"(field "rougness" is not a shake field)"},
        {R"({"presets": {"Boom": {"magnitude": 1, "roughness": 1, "fadeIn": 0, "fadeOut": 1, "positionInfluence": [1]}}})",
         R"(field "positionInfluence")"},
        {R"({"presets": {"Boom": {"magnitude": 1, "roughness": 1, "fadeIn": 0, "fadeOut": 0}}})", "one-shot"},
        {R"({"presets": []})", "\"presets\" object"},
        {R"({"presets": )", "not valid JSON"},
    };
    ShakePresets presets;
    std::string error;
    // A good set is loaded first so that the last check can show that failed loads leave the
    // earlier presets in place.
    ASSERT_TRUE(presets.LoadText(
        R"({"presets": {"Keep": {"magnitude": 1, "roughness": 1, "fadeIn": 0, "fadeOut": 1}}})", "good.json", error));
    for (const auto& c : cases) {
        EXPECT_FALSE(presets.LoadText(c.json, "bad.json", error)) << c.json;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    EXPECT_NE(presets.Find("Keep"), nullptr);
}

TEST(CameraShake, AOneShotShakesThenSettlesToExactlyZero) {
    CameraShake shake = Loaded(7);
    ShakeHandle h = shake.ShakeOnce("SmallExplosion");
    // Ten frames cover about 0.17 s, well inside the shake. The peak is taken over all of them
    // because a single sample could happen to lie near zero.
    auto frames = Record(shake, 10);
    float peak = 0;
    for (auto& f : frames) peak = std::max(peak, f.position.Length());
    EXPECT_GT(peak, 0.0f);
    Record(shake, 60);  // the preset fades out over 0.6 s
    EXPECT_FALSE(shake.IsShaking(h));
    EXPECT_EQ(shake.positionOffset(), (Vec2{0, 0}));
    EXPECT_EQ(shake.rotationOffset(), 0.0f);
    EXPECT_EQ(shake.ActiveCount(), 0u);
    // An unknown name gives a null handle and not a failure.
    EXPECT_TRUE(shake.ShakeOnce("NoSuchShake").IsNull());
}

TEST(CameraShake, AStoppedConstantShakeEasesOutAndEndsAtExactlyZero) {
    CameraShake shake = Loaded(3);
    // The reference points into the shaker's own presets, so they must not be reloaded while it is
    // in use.
    const ShakePreset& quake = *shake.presets().Find("Earthquake");
    ShakeHandle h = shake.StartShake("Earthquake");
    for (int i = 0; i < 40; ++i) shake.Update(0.25f);  // long past its fade-in: holding
    EXPECT_TRUE(shake.IsShaking(h));
    EXPECT_FLOAT_EQ(shake.Amplitude(h), quake.magnitude);

    shake.StopShake(h, 1.0f);
    // Smoothstep of the fade: 0.84375 a quarter of the way out, 0.5 half way.
    const float expected[] = {0.84375f, 0.5f, 0.15625f};
    // With a 1 s fade, the first quarter-second step leaves u = 0.75, and 3u² - 2u³ = 1.6875 -
    // 0.84375 = 0.84375. The fourth step, after this loop, reaches the end.
    for (float e : expected) {
        shake.Update(0.25f);
        EXPECT_FLOAT_EQ(shake.Amplitude(h), quake.magnitude * e);
        // The offset varies from frame to frame, so only its limit is checked: the current
        // amplitude times the larger of the two axis influences.
        float bound = shake.Amplitude(h) * std::max(quake.positionInfluence.x, quake.positionInfluence.y);
        EXPECT_LE(std::fabs(shake.positionOffset().x), bound);
        EXPECT_LE(std::fabs(shake.positionOffset().y), bound);
    }
    shake.Update(0.25f);
    EXPECT_FALSE(shake.IsShaking(h));
    EXPECT_EQ(shake.positionOffset(), (Vec2{0, 0}));
    EXPECT_EQ(shake.rotationOffset(), 0.0f);
    shake.Update(0.25f);
    EXPECT_EQ(shake.positionOffset(), (Vec2{0, 0}));
}

TEST(CameraShake, TheSameSeedGivesTheSameShakeAndTheIntensityScaleScalesIt) {
    // Two shakes overlap in each run, so the comparison also covers how their offsets add up over
    // 90 frames, or 1.5 s.
    auto run = [](uint64_t seed, float intensity) {
        CameraShake shake = Loaded(seed);
        shake.SetIntensityScale(intensity);
        shake.StartShake("RoughDriving");
        shake.ShakeOnce("LargeExplosion");
        return Record(shake, 90);
    };
    auto a = run(11, 1), b = run(11, 1), other = run(12, 1), half = run(11, 0.5f), none = run(11, 0);
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].rotation, b[i].rotation);
        // One differing frame is enough, since two seeds may agree on some frames, such as those
        // near zero.
        differs = differs || !(a[i].position == other[i].position);
        EXPECT_FLOAT_EQ(half[i].position.x, a[i].position.x * 0.5f);
        EXPECT_FLOAT_EQ(half[i].rotation, a[i].rotation * 0.5f);
        EXPECT_EQ(none[i].position, (Vec2{0, 0}));
        EXPECT_EQ(none[i].rotation, 0.0f);
    }
    EXPECT_TRUE(differs);
}
