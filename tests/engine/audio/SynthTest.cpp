#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestUtil.hpp"
#include "engine/audio/RecipeParser.hpp"
#include "engine/audio/Synth.hpp"

namespace pk {
namespace {

PcmBuffer Render(const char* json) {
    return RenderClip(ParseClipRecipe(nlohmann::json::parse(json), "fixture", "fixture.json"));
}

// A pure tone sounding across the loop point, with a release and echoes running past it: the
// worst case for a seam, since nothing masks a jump (C4 does not fit the loop a whole number
// of times, so a cut would leave the wave mid-swing).
TEST(SynthTest, MusicLoopCarriesItsTailOverTheSeam) {
    PcmBuffer pcm = Render(R"({"kind": "music", "tempo": 120,
        "instruments": {"pad": {"wave": "sine", "legato": 1.0, "echo": 0.5,
                                "env": {"attack": 0.01, "sustain": 1, "release": 0.4}}},
        "echo": {"steps": 3, "feedback": 0.5, "mix": 0.5},
        "patterns": {"A": {"pad": "C4*16"}}, "song": ["A"]})");
    EXPECT_TRUE(pcm.loops);
    EXPECT_EQ(pcm.Frames(), 88200u);  // 16 sixteenths at 120 bpm: exactly two seconds
    EXPECT_LT(audiotest::SeamRatio(audiotest::Left(pcm)), 1.5f);
}

TEST(SynthTest, EffectLoopCrossFadesItsSeam) {
    PcmBuffer pcm = Render(R"({"kind": "effect", "loop": {"length": 0.25, "crossfade": 0.03},
        "layers": [{"wave": "sine", "freq": 301, "length": 0.3, "env": {"attack": 0.001, "sustain": 1}}]})");
    EXPECT_EQ(pcm.Frames(), 11025u);
    EXPECT_LT(audiotest::SeamRatio(audiotest::Left(pcm)), 1.5f);
}

TEST(SynthTest, EchoesAreNotCutOff) {
    PcmBuffer pcm = Render(R"({"kind": "effect", "echo": {"delay": 0.2, "feedback": 0.6, "mix": 0.8},
        "layers": [{"wave": "triangle", "freq": 440, "length": 0.05}]})");
    auto left = audiotest::Left(pcm);
    ASSERT_GT(left.size(), 44100u);  // the repeats ring on well past the note
    std::vector<float> last(left.end() - 441, left.end());
    EXPECT_LT(audiotest::Rms(last), 0.002f);
}

TEST(SynthTest, SwingDelaysEverySecondStep) {
    const char* base = R"({"kind": "music", "tempo": 120, "swing": %s,
        "instruments": {"tick": {"drum": true, "wave": "sine", "freq": 1000, "length": 0.01}},
        "patterns": {"A": {"tick": ".x.............."}}, "song": ["A"]})";
    auto firstSound = [](const PcmBuffer& pcm) {
        auto left = audiotest::Left(pcm);
        for (size_t i = 0; i < left.size(); ++i)
            if (std::fabs(left[i]) > 0.01f) return i;
        return left.size();
    };
    char straight[512], swung[512];
    std::snprintf(straight, sizeof straight, base, "0");
    std::snprintf(swung, sizeof swung, base, "0.5");
    size_t a = firstSound(Render(straight)), b = firstSound(Render(swung));
    EXPECT_NEAR(static_cast<double>(a), 5512.5, 30.0);      // one sixteenth at 120 bpm
    EXPECT_NEAR(static_cast<double>(b - a), 2756.0, 30.0);  // half a sixteenth later
}

// An instrument may give its one layer inline; its "gain" is then the instrument's, once.
TEST(SynthTest, InlineInstrumentMatchesItsLayersForm) {
    const char* inlineForm = R"({"kind": "music", "tempo": 120,
        "instruments": {"lead": {"gain": 0.3, "wave": "triangle"}, "bass": {"wave": "sine", "gain": 1.0}},
        "patterns": {"A": {"lead": "A4 C5 E5 A5", "bass": "A2*4"}}, "song": ["A"]})";
    const char* layersForm = R"({"kind": "music", "tempo": 120,
        "instruments": {"lead": {"gain": 0.3, "layers": [{"wave": "triangle"}]}, "bass": {"wave": "sine", "gain": 1.0}},
        "patterns": {"A": {"lead": "A4 C5 E5 A5", "bass": "A2*4"}}, "song": ["A"]})";
    EXPECT_EQ(Render(inlineForm).samples, Render(layersForm).samples);
}

}  // namespace
}  // namespace pk
