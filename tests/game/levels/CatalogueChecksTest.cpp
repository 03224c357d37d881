// The validator's catalogue checks on a fixture content folder (data/content) that gets
// every one of them wrong once, and the theme rule through a level the catalogue names.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "tests/app/RunHelpers.hpp"

namespace pk::test {
namespace {

// One run covers all the faults, and the whole output is compared, so a missing line, an extra
// line or a changed order fails the test. A new fault in the fixture needs its line at the right
// place here and a higher count in the last line.
TEST(CatalogueChecks, EachCatalogueFaultIsOneLineNamingTheEntryAndField) {
    const std::string c = std::string(PK_TEST_DATA_DIR) + "/content";
    const std::string cat = c + "/LevelProgress.json: object ";
    // Level_02 appears twice because the build list and the catalogue entry levels[1] both name it
    // while its scene file is absent. For Level_07 the rule gives 7 + 2 = 9, but the fixture lists
    // it at index 8.
    const std::vector<std::string> expected = {
        c + "/build.json: scene \"Level_02\": no scene file " + c + "/scenes/Level_02.json",
        c + "/scenes/Level_05.json: object \"systems\": component \"SetupLevel\": field \"typeMap\": is Jungle but the "
            "loading screen shows Factory for Level_05: set \"typeMap\": \"Jungle\" on its catalogue entry levels[4] "
            "in LevelProgress.json, or change this",
        cat + "\"levels[1]\": field \"scene\": \"Level_02\" has no scene file " + c + "/scenes/Level_02.json",
        cat + "\"levels[2]\": field \"scene\": \"Level_03\" is not in the build list " + c + "/build.json",
        cat + "\"levels[3]\": field \"scene\": \"Level_04\" has no solution replay " + c +
            "/replays/Level_04.jsonl (record one: docs/levels.md)",
        cat + "\"levels[5]\": field \"scene\": \"Level_05\" is already entry levels[4]",
        cat +
            "\"levels[6]\": field \"scene\": \"Bonus\" is not a level scene name (\"Level_\" and at least two digits)",
        cat +
            "\"levels[7]\": field \"scene\": \"Level_07\" is at build index 8, where level 7 must be at 9 (the "
            "level map loads level n from index n + 2)",
        c + "/build.json: scene \"Level_06\": a level in the build list that no catalogue entry (LevelProgress.json) "
            "names",
        "9 problems found",
    };
    RunResult r = RunBinary("--validate --content " + c);
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    // Reading by line drops the newline at the end, so the expected strings carry none.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The raw output is printed on a mismatch, which shows the validator's real wording and order.
    EXPECT_EQ(lines, expected) << r.out;
}

}  // namespace
}  // namespace pk::test
