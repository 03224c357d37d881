// A run's last trace line says where it ended: the scene and the player's position (the
// outermost object tagged "Player", an active one before an inactive one).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "RunHelpers.hpp"

using namespace pk::test;

namespace {

// Later matches overwrite earlier ones, so the last end line wins. Without one the result stays
// null, which the tests check before reading fields.
nlohmann::json EndLine(const std::string& trace) {
    nlohmann::json end;
    std::istringstream in(ReadFile(trace));
    for (std::string l; std::getline(in, l);)
        if (l.find("\"kind\":\"end\"") != std::string::npos) end = nlohmann::json::parse(l);
    return end;
}

// Wraps the given objects in a scene file and runs it for half a second. The file is called
// Arena.json, and the test below expects "Arena" as the scene's name.
nlohmann::json RunScene(const std::string& tag, const std::string& objects) {
    std::string dir = FreshDir(tag);
    std::ofstream(dir + "/Arena.json") << R"({"objects": [)" << objects << "]}";
    auto r = RunBinary("--headless --content " + FixtureContent() + " --data-dir " + dir + " --scene-file " + dir +
                       "/Arena.json --seconds 0.5 --trace " + dir + "/trace.jsonl");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return EndLine(dir + "/trace.jsonl");
}

}  // namespace

TEST(EndTrace, TheLastLineNamesTheSceneAndWhereThePlayerIs) {
    // Each wrong choice would give another position: ghost comes first but is inactive, and feet
    // is tagged too but sits inside hero. Only hero's [3.25, 4.5] is right.
    auto end = RunScene("end_player", R"(
        {"id": "ghost", "tag": "Player", "active": false, "position": [-9, -9]},
        {"id": "hero", "tag": "Player", "position": [3.25, 4.5],
         "children": [{"id": "feet", "tag": "Player", "position": [0, -1]}]})");
    ASSERT_FALSE(end.is_null()) << "no end line";
    EXPECT_EQ(end["scene"], "Arena");
    EXPECT_EQ(end["player"], nlohmann::json::parse("[3.25, 4.5]"));
    EXPECT_FALSE(end.contains("respawn")) << "no level, no respawn point";
    // Matches the --seconds 0.5 that RunScene passes.
    EXPECT_DOUBLE_EQ(end["t"].get<double>(), 0.5);
}

TEST(EndTrace, WithoutAPlayerThePositionIsNull) {
    // The scene does hold a tagged object, so the null comes from the tag not matching, not from
    // an empty scene.
    auto end = RunScene("end_none", R"({"id": "rock", "tag": "Rocks", "position": [1, 1]})");
    ASSERT_FALSE(end.is_null()) << "no end line";
    EXPECT_TRUE(end["player"].is_null());
}
