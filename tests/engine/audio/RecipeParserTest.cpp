/*
 * Tests how audio recipes are read, from note text up to whole folders. The first part feeds
 * broken recipes to the parser, one fault each, and checks that the error names the file, the key
 * path and the problem. The middle part checks pitches, step timing and the stretching of short
 * lines to the pattern length. The last part loads a temporary folder in which one file is broken
 * and another reuses a clip name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "AudioTestUtil.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/audio/Notes.hpp"
#include "engine/audio/RecipeParser.hpp"

namespace pk {
namespace {

using ::testing::HasSubstr;

// One broken recipe and what its message must contain. The fields are bare pointers, so text put
// together at run time has to live in a string that outlasts the tests, such as the constants
// below.
struct BadRecipe {
    const char* what;
    const char* json;
    const char* key;      // the key path the message must name
    const char* problem;  // and a word of what is wrong with it
};

// Has no outer braces and ends in a comma: Music adds the braces, and the text passed to it must
// go on with at least one more key.
const char* kMusicHead = R"("kind": "music", "tempo": 120, "instruments": {"lead": {"wave": "square"}},)";

std::string Music(const std::string& rest) { return std::string("{") + kMusicHead + rest + "}"; }

class RecipeErrorTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeErrorTest, NamesTheFileAndTheKey) {
    const BadRecipe& c = GetParam();
    auto doc = nlohmann::json::parse(c.json);
    try {
        // The name and the path are labels chosen by the test. The JSON is already in memory, and
        // the path is expected back at the head of the message.
        ParseClipRecipe(doc, "fx", "content/audio/effects/fx.json");
        // Reached only if the parser took the bad recipe. An exception of another type is not
        // caught below and fails the test too.
        FAIL() << c.what << ": accepted";
    } catch (const AudioRecipeError& e) {
        std::string msg = e.what();
        EXPECT_THAT(msg, HasSubstr("content/audio/effects/fx.json: ")) << c.what;
        EXPECT_THAT(msg, HasSubstr(std::string(c.key) + ":")) << c.what;
        EXPECT_THAT(msg, HasSubstr(c.problem)) << c.what;
    }
}

// Three tokens cannot be spread evenly over the pattern's 16 steps.
const std::string kLongLine = Music(R"("patterns": {"A": {"lead": "C4 D4 E4"}}, "song": ["A"])");
// Pattern A is valid and B is not defined. Song entries count from 0, so the error belongs to
// song[1].
const std::string kBadSong = Music(R"("patterns": {"A": {"lead": "C4*16"}}, "song": ["A", "B"])");
const std::string kBadInstrument = Music(R"("patterns": {"A": {"laed": "C4*16"}}, "song": ["A"])");
// The line fills its 16 steps (1 + 15), so the length is right and only the leading hold is at
// fault.
const std::string kLoneHold = Music(R"("patterns": {"A": {"lead": "- C4*15"}}, "song": ["A"])");
// Each pattern is valid by itself, A with 16 steps and B with 32 over two bars. Only playing them
// together as A+B is an error.
const std::string kUnequal = Music(R"("patterns": {"A": {"lead": "C4*16"}, "B": {"bars": 2, "lead": "C4*32"}},
                                      "song": ["A+B"])");

INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeErrorTest,
    ::testing::Values(
        BadRecipe{"unknown wave", R"({"kind": "effect", "layers": [{"wave": "sinus", "freq": 440, "length": 0.1}]})",
                  "layers[0].wave", "sine, square"},
        BadRecipe{"sustain out of range",
                  R"({"kind": "effect", "layers": [{"freq": 440, "length": 0.1, "env": {"sustain": 2}}]})",
                  "layers[0].env.sustain", "between 0 and 1"},
        BadRecipe{"misspelt key", R"({"kind": "effect", "layers": [{"freq": 440, "length": 0.1, "atack": 0.1}]})",
                  "layers[0].atack", "unknown key"},
        BadRecipe{"bad note", R"({"kind": "effect", "layers": [{"notes": "C5 H5", "step": 0.1}]})", "layers[0].notes",
                  "'H5'"},
        BadRecipe{"frequency curve going back",
                  R"({"kind": "effect", "layers": [{"freq": [[0.2, 300], [0.1, 600]], "length": 0.1}]})",
                  "layers[0].freq[1]", "backwards"},
        BadRecipe{"vowel", R"({"kind": "effect", "layers": [{"freq": 200, "length": 0.1,
                  "filters": [{"type": "formant", "vowel": "y"}]}]})",
                  "layers[0].filters[0].vowel", "a, e, i, o, u"},
        BadRecipe{"no kind", R"({"layers": []})", "", "missing key 'kind'"},
        BadRecipe{"line length", kLongLine.c_str(), "patterns.A.lead", "3 steps"},
        BadRecipe{"unknown pattern in song", kBadSong.c_str(), "song[1]", "no pattern named 'B'"},
        BadRecipe{"unknown instrument", kBadInstrument.c_str(), "patterns.A.laed", "no instrument named"},
        BadRecipe{"hold without a note", kLoneHold.c_str(), "patterns.A.lead", "no note comes before"},
        BadRecipe{"patterns together of unequal length", kUnequal.c_str(), "song[0]", "same length"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "bad note"
        // becomes bad_note. The text in what must therefore keep to letters, digits and spaces,
        // and differ from case to case.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Pitches are compared in hertz with A4 at 440. A3min is 220 Hz plus the notes 3 and 7 semitones
// above it: 220 * 2^(3/12) = 261.63 and 220 * 2^(7/12) = 329.63.
TEST(NotesTest, PitchTokens) {
    struct Case {
        const char* token;
        std::vector<float> hz;
    };
    const Case cases[] = {
        {"A4", {440.0f}},
        {"A3", {220.0f}},
        {"Bb3", {233.08f}},
        {"C#5", {554.37f}},
        {"A3min", {220.0f, 261.63f, 329.63f}},
        {"A3min/1", {440.0f, 261.63f, 329.63f}},  // the root goes up an octave
        {"C4+G4", {261.63f, 392.0f}},
    };
    for (const auto& c : cases) {
        auto hz = notes::ParsePitches(c.token);
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(hz.size(), c.hz.size()) << c.token;
        for (size_t i = 0; i < hz.size(); ++i) EXPECT_NEAR(hz[i], c.hz[i], 0.05f) << c.token;
    }
    EXPECT_THROW(notes::ParsePitches("C4sus7"), std::invalid_argument);
}

TEST(NotesTest, LinesKeepTheirTiming) {
    int steps = 0;
    // C4 starts at step 0 and the hold makes it 2 long, the dot rests at step 2, E4 fills 3 to 5,
    // G4 falls on 6 and two rests end the line: 2 + 1 + 3 + 1 + 2 = 9. The bar line takes no step,
    // and the exclamation mark makes G4 louder than E4.
    auto events = notes::ParseMelodicLine("C4 - . E4*3 | G4! .*2", steps);
    EXPECT_EQ(steps, 9);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].step, 0);
    EXPECT_EQ(events[0].length, 2);
    EXPECT_EQ(events[1].step, 3);
    EXPECT_EQ(events[1].length, 3);
    EXPECT_EQ(events[2].step, 6);
    EXPECT_GT(events[2].velocity, events[1].velocity);

    // Here each character is a step and the bar line is skipped again, so the hits fall on steps
    // 0, 2 and 4. The call overwrites steps with the new count.
    auto hits = notes::ParseDrumLine("x.o.|X...", steps);
    EXPECT_EQ(steps, 8);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].step, 4);
    EXPECT_THROW(notes::ParseDrumLine("x.y.", steps), std::invalid_argument);
}

TEST(NotesTest, CoarseLinesStretchToThePattern) {
    auto doc = nlohmann::json::parse(Music(R"("patterns": {"A": {"bars": 2, "lead": "C4 D4 - ."}}, "song": ["A"])"));
    auto clip = ParseClipRecipe(doc, "m", "m.json");
    const auto& events = std::get<MusicRecipe>(clip.body).patterns[0].tracks[0].events;
    ASSERT_EQ(events.size(), 2u);
    // D4 is the second token and so starts at 1 * 8. With the hold after it, it covers two tokens,
    // which makes 16 steps.
    EXPECT_EQ(events[1].step, 8);  // four tokens over 32 steps: eight steps each
    EXPECT_EQ(events[1].length, 16);
}

// A clip is named after its file without the folder, so the two good.json files clash. The first
// one loaded stays, which is why the report counts one clip and two errors. The order of the
// errors is part of the test: the file in effects is reported before the one in more.
TEST(ClipLibraryTest, ABadFileIsReportedAndTheOthersStillLoad) {
    audiotest::TempDir dir;
    dir.Write("effects/good.json", R"({"kind": "effect", "layers": [{"freq": 440, "length": 0.1}]})");
    // The JSON breaks off inside the layers array, so it already fails as JSON, before any recipe
    // key is looked at.
    dir.Write("effects/broken.json", R"({"kind": "effect", "layers": [)");
    dir.Write("more/good.json", R"({"kind": "effect", "layers": [{"freq": 220, "length": 0.1}]})");
    ClipLibrary library;
    AudioLoadReport report = library.LoadDirectory(dir.Path());
    EXPECT_EQ(report.clips, 1);
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_THAT(report.errors[0], HasSubstr("broken.json: not valid JSON"));
    EXPECT_THAT(report.errors[1], HasSubstr("more/good.json: clip 'good' is already defined by"));
    EXPECT_TRUE(library.Has("good"));
    EXPECT_FALSE(library.Has("broken"));
}

}  // namespace
}  // namespace pk
