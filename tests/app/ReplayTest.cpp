/*
 * Plays each .jsonl replay in the content folder through the real game binary in headless mode,
 * then judges the run by its exit code and by text searches in the trace it wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BuildPaths.hpp"
#include "RunHelpers.hpp"

using namespace pk::test;

// Every shipped replay wins its level from a fresh install, and the level start is logged
// once as a new level.
TEST(Replays, EveryReplayWinsItsLevelFromAFreshStart) {
    const std::string replays = std::string(PK_CONTENT_DIR) + "/replays";
    int played = 0;
    for (auto& e : std::filesystem::directory_iterator(replays)) {
        if (e.path().extension() != ".jsonl") continue;
        std::string level = e.path().stem().string();
        // The file stem doubles as the scene name, so Level_01.jsonl plays in Level_01, and the
        // emptied data folder keeps earlier saves out.
        std::string dir = FreshDir("replay_" + level);
        auto r = RunBinary("--headless --data-dir " + dir + " --scene " + level + " --input " + e.path().string() +
                           " --seconds 120 --trace " + dir + "/trace.jsonl");
        EXPECT_EQ(r.exitCode, 0) << level << ": " << r.out;
        std::string trace = ReadFile(dir + "/trace.jsonl");
        EXPECT_NE(trace.find("\"kind\":\"level\",\"event\":\"completed\",\"name\":\"" + level + "\""),
                  std::string::npos)
            << level << " was not completed";
        size_t first = trace.find("\"event\":\"LevelStartNew_");
        EXPECT_NE(first, std::string::npos) << level;
        EXPECT_EQ(trace.find("\"event\":\"LevelStartNew_", first + 1), std::string::npos) << level << ": logged twice";
        ++played;
    }
    // Without this, a folder with no replays would pass, since the loop would check nothing.
    EXPECT_GE(played, 3);
}
