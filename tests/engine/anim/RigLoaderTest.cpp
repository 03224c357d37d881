/*
 * Feeds the rig loader broken and sound input and checks what comes back. The bad cases are a
 * table of small edits to one valid JSON rig: each row edits a new document, passes it to ParseRig
 * and must end in a RigError whose text starts with the file and the key at fault. Two more tests
 * cover LoadRigFile on a cut-off and an absent file, and the unedited rig as loaded. That rig
 * comes from TestRig.hpp, so its names, bone order and key times must stay in step with the edits
 * and numbers here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TestRig.hpp"

namespace pk {
namespace {

using Json = nlohmann::json;

struct BadRig {
    const char* name;
    std::function<void(Json&)> edit;
    const char* message;  // expected after "rigs/test.json: "
};

// Edits use operator[] on a mutable Json, which adds a key that is not there instead of failing,
// so a misspelt path grows a new entry and the row then tests something else.
const BadRig kBadRigs[] = {
    {"no bones", [](Json& j) { j.erase("bones"); }, "bones: is required"},
    {"unknown parent", [](Json& j) { j["bones"][2]["parent"] = "bdy"; }, "bones[2].parent: unknown bone 'bdy'"},
    {"duplicate bone", [](Json& j) { j["bones"][2]["name"] = "body"; }, "bones[2].name: duplicate bone 'body'"},
    {"unknown bone key", [](Json& j) { j["bones"][0]["colour"] = 1; }, "bones[0].colour: unknown key"},
    {"text for a number", [](Json& j) { j["bones"][1]["y"] = "1"; }, "bones[1].y: must be a number"},
    {"slot on no bone", [](Json& j) { j["slots"][0]["bone"] = "tail"; }, "slots[0].bone: unknown bone 'tail'"},
    {"bad slot colour", [](Json& j) { j["slots"][1]["color"] = "red"; }, "slots[1].color: must be a colour"},
    {"setup attachment nowhere", [](Json& j) { j["slots"][1]["attachment"] = "grin"; },
     "slots[1].attachment: no skin has an attachment 'grin' for slot 'mouth'"},
    {"skin of an unknown slot", [](Json& j) { j["skins"]["red"]["hat"] = Json::object(); },
     "skins.red.hat: unknown slot 'hat'"},
    {"not a sprite name", [](Json& j) { j["skins"]["default"]["body"]["body"]["sprite"] = "body"; },
     "skins.default.body.body.sprite: 'body' is not a sprite name"},
    {"animation of an unknown bone", [](Json& j) { j["animations"]["a"]["bones"]["nose"] = Json::object(); },
     "animations.a.bones.nose: unknown bone 'nose'"},
    {"keys out of order", [](Json& j) { j["animations"]["walk"]["bones"]["head"]["rotate"][1]["time"] = 0; },
     "animations.walk.bones.head.rotate[1].time: keys must be in rising time order"},
    {"unknown curve", [](Json& j) { j["animations"]["walk"]["bones"]["head"]["rotate"][0]["curve"] = "bouncy"; },
     "animations.walk.bones.head.rotate[0].curve: unknown curve 'bouncy'"},
    {"bezier running back in time",
     [](Json& j) {
         // The list becomes a JSON array, and 1.5 is the only one of its numbers outside 0 to 1.
         j["animations"]["walk"]["bones"]["head"]["rotate"][0]["curve"] = {0.5, 0, 1.5, 1};
     },
     "animations.walk.bones.head.rotate[0].curve: x1 and x2 must be between 0 and 1"},
    {"attachment key of another slot",
     [](Json& j) { j["animations"]["talk"]["slots"]["mouth"]["attachment"][0]["name"] = "body"; },
     "animations.talk.slots.mouth.attachment[0].name: no skin has an attachment 'body' for slot 'mouth'"},
    {"duration before the last key", [](Json& j) { j["animations"]["walk"]["duration"] = 1; },
     "animations.walk.duration: is shorter than the last key"},
    {"mix of an unknown animation", [](Json& j) { j["mix"]["pairs"][0]["from"] = "run"; },
     "mix.pairs[0].from: unknown animation 'run'"},
    {"negative mix", [](Json& j) { j["mix"]["default"] = -1; }, "mix.default: must not be negative"},
    {"unknown top-level key", [](Json& j) { j["bone"] = Json::array(); }, "bone: unknown key"},
};

TEST(RigLoader, ErrorsNameTheFileAndTheKey) {
    for (const BadRig& c : kBadRigs) {
        Json doc = test::TestRigJson();
        c.edit(doc);
        try {
            ParseRig(doc, "test", "rigs/test.json");
            // Reached only if ParseRig returned. ADD_FAILURE does not leave the loop, so the rows
            // after this one still run.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const RigError& e) {
            std::string expected = std::string("rigs/test.json: ") + c.message;
            // rfind from position 0 can match only at the start, so this is a prefix test and the
            // loader may add detail after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << c.name << ": " << e.what();
        }
    }
}

TEST(RigLoader, FileErrorsNameTheFile) {
    auto dir = std::filesystem::path(testing::TempDir()) / "rig_loader_test";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the loader opens the file.
    std::ofstream(dir / "broken.json") << "{\"bones\": [";
    EXPECT_THROW(
        {
            try {
                LoadRigFile(dir / "broken.json");
            } catch (const RigError& e) {
                EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos) << e.what();
                // Without this rethrow EXPECT_THROW would see no exception and fail.
                throw;
            }
        },
        RigError);
    EXPECT_THROW(LoadRigFile(dir / "missing.json"), RigError);
}

TEST(RigLoader, ReadsTheRig) {
    auto rig = test::TestRig();
    ASSERT_EQ(rig->bones.size(), 3u);
    EXPECT_EQ(rig->bones[2].parent, 1);
    EXPECT_EQ(rig->skins[0].name, "default");
    // Index 0 is the default skin, checked above, so a skin that was found must come later.
    EXPECT_GE(rig->FindSkin("red"), 1);
    const Animation& walk = rig->animations[static_cast<size_t>(rig->FindAnimation("walk"))];
    EXPECT_FLOAT_EQ(walk.duration, 2);  // from the last key
    EXPECT_EQ(walk.events.size(), 2u);
    EXPECT_TRUE(walk.Keys(rig->BonePropertyId(2, BoneProperty::Rotate)));
    EXPECT_FALSE(walk.Keys(rig->BonePropertyId(1, BoneProperty::Translate)));
    EXPECT_FLOAT_EQ(rig->mix.Get(rig->FindAnimation("a"), rig->FindAnimation("b")), 1);
}

}  // namespace
}  // namespace pk
