// Where a level run ended, as its last trace line and as tools/play-replays.sh tells it for
// a replay that no longer wins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "BuildPaths.hpp"
#include "tests/app/RunHelpers.hpp"

namespace pk::test {
namespace {

const std::string kContent = PK_CONTENT_DIR;

nlohmann::json EndLine(const std::string& trace) {
    nlohmann::json end;
    std::istringstream in(ReadFile(trace));
    for (std::string l; std::getline(in, l);)
        if (l.find("\"kind\":\"end\"") != std::string::npos) end = nlohmann::json::parse(l);
    return end;
}

// The sound fixture level (start at (0, 0.6), checkpoint at x 6, door at x 12) with the
// right key held from 0.5 s for `hold` seconds.
nlohmann::json RunRight(const std::string& tag, double hold) {
    std::string dir = FreshDir(tag);
    std::ofstream(dir + "/input.jsonl") << R"({"t":0.5,"down":"right"})"
                                        << "\n"
                                        << R"({"t":)" << 0.5 + hold << R"(,"up":"right"})"
                                        << "\n";
    auto r = RunBinary("--headless --content " + kContent + " --data-dir " + dir + " --scene-file " +
                       std::string(PK_TEST_DATA_DIR) + "/scenes/good_level.json --input " + dir +
                       "/input.jsonl --seconds 3 --trace " + dir + "/trace.jsonl");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return EndLine(dir + "/trace.jsonl");
}

TEST(RunEnd, TheEndLineCarriesTheRespawnPointAndItsCheckpoint) {
    nlohmann::json stayed = RunRight("end_stay", 0.0);
    ASSERT_FALSE(stayed.is_null());
    EXPECT_EQ(stayed["respawn"], nlohmann::json::parse("[0.0, 0.6]")) << "before any checkpoint: the start";
    EXPECT_FALSE(stayed.contains("checkpoint"));
    EXPECT_NEAR(stayed["player"][0].get<double>(), 0.0, 0.1);

    nlohmann::json walked = RunRight("end_walk", 1.1);
    ASSERT_FALSE(walked.is_null());
    EXPECT_EQ(walked["respawn"], nlohmann::json::parse("[6.0, 0.6]"));
    EXPECT_EQ(walked["checkpoint"], "checkpoint1");
    double x = walked["player"][0];
    EXPECT_GT(x, 6.0);
    EXPECT_LT(x, 11.0) << "short of the door";
}

// Level_01's replay cut off after its first checkpoint: the run fails naming the level and
// where the player ended.
TEST(RunEnd, AReplayThatNoLongerWinsFailsWithTheLevelAndWhereThePlayerEnded) {
    std::string dir = FreshDir("short_replay");
    std::ofstream out(dir + "/Level_01.jsonl");
    std::istringstream in(ReadFile(kContent + "/replays/Level_01.jsonl"));
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && nlohmann::json::parse(l)["t"].get<double>() < 12.0) out << l << "\n";
    out << R"({"t":12.0,"up":"right"})"
        << "\n"
        << R"({"t":12.0,"up":"up"})"
        << "\n";
    out.close();
    std::string cmd = "PK_REPLAY_SECONDS=16 bash " + kContent + "/../tools/play-replays.sh " + PK_BINARY + " " + dir +
                      "/Level_01.jsonl 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    int status = pclose(p);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("FAIL Level_01: the replay did not complete the level"), std::string::npos) << text;
    EXPECT_NE(text.find("    player ended at ("), std::string::npos) << text;
    EXPECT_NE(text.find(" in scene Level_01 at t=16.0 s"), std::string::npos) << text;
    EXPECT_NE(text.find("    respawn point: (43.5, 0.6) (checkpoint checkpoint1)"), std::string::npos) << text;
}

}  // namespace
}  // namespace pk::test
