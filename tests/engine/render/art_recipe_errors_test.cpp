/*
 * Feeds broken recipe text to the art code and checks the wording of each error, so that whoever
 * edits a recipe is told where the mistake is. A table of recipe and message pairs becomes one
 * parameterised test per row, and each of those calls the parser directly. The last two tests go
 * through ArtLibrary instead, because a dangling reference, a reference loop or a name clash shows
 * up only once several sprites or files are held together. Expected errors arrive as ArtError, and
 * a call that returns normally fails its test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/RecipeParser.hpp"

namespace pk {
namespace {

// Holds bare pointers, so the strings behind them must outlive every test that receives the row.
struct BadRecipe {
    const char* text;
    const char* expected;  // the message must name file, sprite and key
};

// Wraps one sprite body as a whole recipe file. The body brings its own braces, and the two
// closing braces added here end "sprites" and the root object.
std::string Sprite(const std::string& body) { return R"({"sprites": {"box": )" + body + "}}"; }

class ArtRecipeErrors : public testing::TestWithParam<BadRecipe> {};

// The expected text is searched for as a substring, so a row may leave out the file path or the
// end of a long message. FAIL() returns from the test when nothing is thrown, and the catch takes
// ArtError alone, so an exception of another type also fails the row.
TEST_P(ArtRecipeErrors, NameFileSpriteAndKey) {
    const BadRecipe& c = GetParam();
    try {
        ParseRecipeFile(c.text, "props", "content/art/props.json");
        FAIL() << "expected an error for " << c.text;
    } catch (const ArtError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
}

// Leaves the sprite object open after the comma, so each row appends its remaining keys and the
// closing brace. It has to stay above kCases, whose initialisers read it: globals in one file are
// initialised in order of definition.
const std::string kSize = R"({"size": [32, 32], )";
// Each row is a recipe, then a part of its message. The first problem met is the one reported, so
// a row should reach its own check with everything before it valid. The two gradient rows show
// this: with "#000" the colour of stop 0 is refused although the offsets also fall from 0.5 to
// 0.2, and only with six-digit colours does the offset of stop 1 get reported. The slice row fails
// because 20 + 20 exceeds the width of 32.
const std::string kCases[][2] = {
    {"{not json", "content/art/props.json: json: not valid JSON"},
    {R"({"sprites": {}, "extra": 1})", "content/art/props.json: extra: unknown key"},
    {Sprite(R"({"layers": []})"), "sprite 'box': size: missing"},
    {Sprite(R"({"size": [0, 8], "layers": []})"), "sprite 'box': size: width and height"},
    {Sprite(kSize + R"("layers": [], "colour": 1})"), "sprite 'box': colour: unknown key"},
    {Sprite(kSize + R"("slice": [20, 0, 20, 0], "layers": []})"), "sprite 'box': slice: left + right"},
    {Sprite(kSize + R"("layers": [{"shape": "blob"}]})"), "sprite 'box': layers[0].shape: unknown shape 'blob'"},
    {Sprite(kSize + R"("layers": [{"shape": "circle", "cx": 1, "cy": 1, "fill": "#fff"}]})"),
     "sprite 'box': layers[0].r: missing"},
    {Sprite(kSize + R"("layers": [{"shape": "circle", "cx": 1, "cy": 1, "r": -2, "fill": "#fff"}]})"),
     "layers[0].r: must be greater than 0"},
    {Sprite(kSize + R"("layers": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": "#12345"}]})"),
     "sprite 'box': layers[0].fill: bad colour '#12345'"},
    {Sprite(kSize + R"("layers": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "cx": 3, "fill": "#123456"}]})"),
     "layers[0].cx: unknown key for a rect"},
    {Sprite(kSize + R"("layers": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": "$moss"}]})"),
     "layers[0].fill: unknown palette colour '$moss'"},
    {Sprite(
         kSize +
         R"("layers": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": {"linear": [0, 0, 0, 9], "stops": [[0.5, "#000"], [0.2, "#fff"]]}}]})"),
     "layers[0].fill.stops[0][1]: bad colour"},
    {Sprite(
         kSize +
         R"("layers": [{"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": {"linear": [0, 0, 0, 9], "stops": [[0.5, "#000000"], [0.2, "#ffffff"]]}}]})"),
     "layers[0].fill.stops[1][0]: offsets must not decrease"},
    {Sprite(kSize + R"("layers": [{"shape": "path", "d": "M 0 0 L 4", "fill": "#000000"}]})"),
     "layers[0].d: bad path: expected a number"},
    {Sprite(kSize + R"("layers": [{"shape": "line", "points": [[0, 0], [4, 4]], "width": 2}]})"),
     "layers[0].fill: missing"},
    {Sprite(
         kSize +
         R"("layers": [{"shape": "circle", "cx": 1, "cy": 1, "r": 2, "fill": "#000000", "outline": {"color": "#000000"}}]})"),
     "layers[0].outline.width: missing"},
    {Sprite(kSize +
            R"("layers": [{"shape": "circle", "cx": 1, "cy": 1, "r": 2, "fill": "#000000", "blend": "burn"}]})"),
     "layers[0].blend: must be normal"},
    {Sprite(kSize + R"("layers": [{"shape": "circle", "cx": 1, "cy": 1, "r": 2, "fill": "#000000", "opacity": 2}]})"),
     "layers[0].opacity: must be between 0 and 1"},
    {Sprite(
         kSize +
         R"("layers": [{"shape": "star", "cx": 1, "cy": 1, "r": 2, "inner": 1, "points": 2.5, "fill": "#000000"}]})"),
     "layers[0].points: must be a whole number"},
    {Sprite(
         kSize +
         R"("layers": [{"shape": "circle", "cx": 1, "cy": 1, "r": 2, "fill": "#000000", "repeat": {"count": 3, "gap": 1}}]})"),
     "layers[0].repeat.gap: unknown key"},
    {Sprite(kSize + R"("layers": [{"shape": "sprite", "ref": "x", "fill": "#000000"}]})"),
     "layers[0].fill: not allowed on a sprite layer"},
    {R"({"palette": {"moss": "green"}, "sprites": {}})", "content/art/props.json: palette.moss: bad colour 'green'"},
};

std::vector<BadRecipe> Cases() {
    std::vector<BadRecipe> v;
    // The pointers stay valid because kCases is constant and lives until the program ends.
    // Pointing into a local or temporary string here would leave them dangling by the time the
    // tests run.
    for (const auto& c : kCases) v.push_back({c[0].c_str(), c[1].c_str()});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Table, ArtRecipeErrors, testing::ValuesIn(Cases()));

// References are resolved in Rasterize, not in AddText, which is why the AddText calls stand
// outside the error checks.
TEST(ArtLibraryErrors, MissingAndLoopingReferencesNameTheLayer) {
    ArtLibrary missing;
    missing.AddText(Sprite(kSize + R"("layers": [{"shape": "sprite", "ref": "ghost"}]})"), "props", "props.json");
    try {
        missing.Rasterize(1);
        FAIL();
    } catch (const ArtError& e) {
        // Compares the whole message. The bare name "ghost" is looked up under the prefix of its
        // own file, hence 'props/ghost'.
        EXPECT_STREQ(e.what(), "props.json: sprite 'box': layers[0].ref: unknown sprite 'props/ghost'");
    }
    ArtLibrary loop;
    // The loop runs props/a, props/b, ui/c and back to props/a, so it crosses two files. A name
    // with a slash is taken as a full name, and "ui/c" may be mentioned before its file has been
    // added.
    loop.AddText(R"({"sprites": {
        "a": {"size": [8, 8], "layers": [{"shape": "sprite", "ref": "b"}]},
        "b": {"size": [8, 8], "layers": [{"shape": "sprite", "ref": "ui/c"}]}}})",
                 "props", "props.json");
    loop.AddText(R"({"sprites": {"c": {"size": [8, 8], "layers": [{"shape": "sprite", "ref": "props/a"}]}}})", "ui",
                 "ui.json");
    EXPECT_THROW(loop.Rasterize(1), ArtError);
}

TEST(ArtLibraryErrors, DuplicateSpriteNamesAreRefused) {
    ArtLibrary lib;
    std::string text = Sprite(kSize + R"("layers": []})");
    lib.AddText(text, "props", "a/props.json");
    try {
        // The same text under the same prefix gives the full name props/box twice. The differing
        // paths do not keep the two apart, and the clash is raised by AddText itself, without
        // waiting for Rasterize.
        lib.AddText(text, "props", "b/props.json");
        FAIL();
    } catch (const ArtError& e) {
        // The message starts with the file being added and ends with the one that defined the name
        // first.
        EXPECT_NE(std::string(e.what()).find(
                      "b/props.json: sprite 'box': name: 'props/box' is already defined in a/props.json"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace pk
