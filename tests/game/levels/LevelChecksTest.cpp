// The validator's level checks through the binary: every broken fixture scene (data/scenes,
// each the sound one with one thing wrong) fails with the one line that names its fault.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "tests/app/RunHelpers.hpp"

namespace pk::test {
namespace {

// This is the game's own content folder, while the scenes come from the test data. The broken
// scenes are therefore checked against the real prefabs and catalogue, and a change there can
// alter the expected lines, such as the one naming levels[0] for Level_01.
const std::string kContent = PK_CONTENT_DIR;

std::string Scene(const std::string& name) { return std::string(PK_TEST_DATA_DIR) + "/scenes/" + name + ".json"; }

// Checks a single scene file by path, so a fixture need not be in the content folder or its build
// list.
RunResult ValidateFile(const std::string& path) {
    return RunBinary("--validate --content " + kContent + " --scene-file " + path);
}

// The newline that ends the output adds no empty last entry, and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The fixture is a bare name, which Scene turns into a path. The problem leaves out the path
// because the test puts it in front.
struct Fault {
    const char* fixture;
    const char* problem;  // the line after "FILE: "
};

// Each row is a run of its own, so their order does not matter. A new row needs a scene file of
// the same name, and its text must match the validator's wording to the letter.
const Fault kFaults[] = {
    {"no_door", "no exit door: add an object tagged \"Door\" with a trigger collider ({\"prefab\": \"ExitDoor\"})"},
    {"door_not_trigger",
     "object \"exit\": component \"BoxCollider2D\": field \"isTrigger\": the exit door's collider must be an enabled "
     "trigger (\"isTrigger\": true)"},
    {"door_outside_edges",
     "object \"exit\": field \"position\": the door at (35, 0) is outside the level's edges: the walls keep the player "
     "from it"},
    {"start_unset",
     "object \"systems\": component \"SetupLevel\": field \"starPos\": left at (0, 0): set where the player starts (a "
     "fresh start puts the player there)"},
    {"start_in_ground",
     "object \"systems\": component \"SetupLevel\": field \"starPos\": (2, -1) is inside the solid collider of "
     "\"Ground20 at (-5, 0)\""},
    {"start_over_pit",
     "object \"systems\": component \"SetupLevel\": field \"starPos\": no ground under (22, 0.6) within 10 units: the "
     "player would fall out of the level"},
    {"checkpoint_in_ground",
     "object \"checkpoint1\": component \"CheckPoint\": field \"position\": (6, -2) is inside the solid collider of "
     "\"Ground20 at (-5, 0)\""},
    {"no_camera",
     "object \"camera\": missing: every level has the base instance {\"prefab\": \"MainCamera\", \"id\": \"camera\"} "
     "(docs/levels.md)"},
    {"no_setup",
     "object \"systems\": component \"SetupLevel\": missing: a level needs SetupLevel (the LevelSystems prefab has it) "
     "for its start position, edges and theme"},
    {"theme_mismatch",
     "object \"systems\": component \"SetupLevel\": field \"typeMap\": is Factory but the loading screen shows Jungle "
     "for Level_01: set \"typeMap\": \"Factory\" on its catalogue entry levels[0] in LevelProgress.json, or change "
     "this"},
    {"backdrop_mismatch",
     "object \"camera/bgFactory\": field \"active\": the level is Jungle (SetupLevel.typeMap) but this backdrop is "
     "shown: set \"active\": false"},
    {"plate_unlinked",
     "object \"plate\": component \"PushButton03\": field \"platform\": not linked: set it to {\"ref\": \"<object "
     "id>\"}"},
    {"body_missing", "object \"stone\": component \"Tess\": no Rigidbody2D on its object to drop"},
    {"second_player",
     "object \"player2\": component \"PlayerController\": a second player: a level has one, the instance \"player\""},
    {"second_rain",
     "object \"storm\": field \"tag\": a second object tagged \"Rain\": the camera already has the rain"},
    // Load errors name the prefab instance they come from.
    {"no_player",
     "object \"systems\": component \"LevelManager\": field \"player\": reference to missing object \"player\""},
    {"dangling_reference",
     "object \"plate\": component \"PushButton03\": field \"platform\": reference to missing object \"raft\""},
    {"unknown_field", "object \"coin1\": component \"CoinPickup\": field \"valeu\": unknown field"},
    {"unknown_component", "object \"sign\": component \"Signpost\": unknown component type"},
};

TEST(LevelChecks, EachBrokenFixtureFailsWithTheLineNamingItsFault) {
    for (const Fault& f : kFaults) {
        // Puts the fixture's name into any failure below, as all rows share the same checks.
        SCOPED_TRACE(f.fixture);
        const std::string path = Scene(f.fixture);
        RunResult r = ValidateFile(path);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        // The output must be exactly two lines, the fault and the count. A fixture whose one
        // change sets off a second message fails here, even if the expected line is among them.
        EXPECT_EQ(Lines(r.out), (std::vector<std::string>{path + ": " + f.problem, "1 problem found"})) << r.out;
    }
}

// The counterpart of the table above: the unbroken scene must give no message, so a fault reported
// for a broken one comes from its change.
TEST(LevelChecks, TheSoundFixturePasses) {
    RunResult r = ValidateFile(Scene("good_level"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "ok: 1 scene checked\n");
}

// Two instances of one prefab: the error is pinned on the one that has it, not the first.
TEST(LevelChecks, ALoadErrorInOneOfSeveralInstancesNamesThatInstance) {
    std::string dir = FreshDir("twins");
    std::string good = ReadFile(Scene("good_level"));
    // Finds the last object's closing brace by the newline and two-space indent before the closing
    // bracket, so the search depends on how good_level is laid out.
    size_t end = good.rfind("}\n  ]");
    // If nothing were found, end + 1 would wrap round to 0 and the text would go in at the start
    // of the file.
    ASSERT_NE(end, std::string::npos);
    // The text goes in right after that brace, so it begins with a comma and leaves the closing
    // bracket in place. Only coinB has the misspelt field, with a sound coin on either side, so
    // blaming the first or the last instance would show.
    good.insert(end + 1, R"(,
    {"prefab": "Coin", "id": "coinA", "position": [1, 2]},
    {"prefab": "Coin", "id": "coinB", "position": [2, 2], "components": {"CoinPickup": {"valeu": 1}}},
    {"prefab": "Coin", "id": "coinC", "position": [3, 2]})");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // validator reads it.
    std::ofstream(dir + "/twins.json") << good;
    RunResult r = ValidateFile(dir + "/twins.json");
    EXPECT_EQ(r.exitCode, 1);
    // Only this part of the output is looked for, so the test does not depend on the path or on
    // other lines.
    EXPECT_NE(r.out.find(": object \"coinB\": component \"CoinPickup\": field \"valeu\": unknown field"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace pk::test
