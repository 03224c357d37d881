// The first three levels played through the headless binary: each solution replay wins from
// a fresh install, and one rule per level that is easy to break while editing the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "tests/app/RunHelpers.hpp"

namespace pk::test {
namespace {

using nlohmann::json;

const std::string kContent = PK_CONTENT_DIR;

struct Trace {
    std::vector<json> lines;

    // Times of the level events of one kind ("start", "death", "completed", "gameover").
    std::vector<double> Level(const std::string& event) const {
        std::vector<double> t;
        for (auto& l : lines)
            if (l["kind"] == "level" && l["event"] == event) t.push_back(l["t"]);
        return t;
    }
    std::vector<double> Sound(const std::string& name) const {
        std::vector<double> t;
        for (auto& l : lines)
            if (l["kind"] == "sound" && l["name"] == name) t.push_back(l["t"]);
        return t;
    }
    // Values written to a stored key, in order.
    std::vector<int> Stored(const std::string& key) const {
        std::vector<int> v;
        for (auto& l : lines)
            if (l["kind"] == "store" && l["key"] == key) v.push_back(l["value"]);
        return v;
    }
    const json* First(const std::string& kind, const std::string& field, const std::string& value, double after) const {
        for (auto& l : lines)
            if (l["kind"] == kind && l.value(field, "") == value && l["t"].get<double>() >= after) return &l;
        return nullptr;
    }
};

std::vector<json> ReadInput(const std::string& path) {
    std::vector<json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(json::parse(line));
    return events;
}

void WriteInput(const std::string& path, const std::vector<json>& events) {
    std::ofstream out(path);
    for (auto& e : events) out << e.dump() << "\n";
}

// Runs a level headless from a fresh data folder; lives >= 0 is stored first.
Trace Play(const std::string& tag, const std::string& scene, const std::string& input, int lives = -1) {
    std::string dir = FreshDir(tag);
    if (lives >= 0) {
        auto set = RunBinary("--store-set Lives int " + std::to_string(lives) + " --data-dir " + dir);
        EXPECT_EQ(set.exitCode, 0) << set.out;
    }
    std::string trace = dir + "/trace.jsonl";
    auto r = RunBinary("--headless --content " + kContent + " --data-dir " + dir + " --scene " + scene + " --input " +
                       input + " --seconds 120 --trace " + trace);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    Trace t;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) t.lines.push_back(json::parse(line));
    return t;
}

std::string Replay(const std::string& level) { return kContent + "/replays/" + level + ".jsonl"; }

// The replay's input up to time cut, with the jump key let go there; the key keepHeld (if any)
// is down from the cut on, pressed there when the replay had let it go (it may step back for a
// coin on the way, so its earlier releases stay).
std::vector<json> ReplayUntil(const std::string& level, double cut, const std::string& keepHeld) {
    std::vector<json> out;
    bool jumpDown = false, held = false;
    for (auto& e : ReadInput(Replay(level))) {
        if (e["t"].get<double>() > cut) break;
        if (e.contains("down") && e["down"] == "up") jumpDown = true;
        if (e.contains("up") && e["up"] == "up") jumpDown = false;
        if (!keepHeld.empty() && e.contains("down") && e["down"] == keepHeld) held = true;
        if (!keepHeld.empty() && e.contains("up") && e["up"] == keepHeld) held = false;
        out.push_back(e);
    }
    if (jumpDown) out.push_back({{"t", cut}, {"up", "up"}});
    if (!keepHeld.empty() && !held) out.push_back({{"t", cut}, {"down", keepHeld}});
    return out;
}

class SolutionReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(SolutionReplay, WinsFromAFreshInstallAtTheDoorWithoutAScratch) {
    const std::string level = GetParam();
    Trace t = Play("win_" + level, level, Replay(level));
    auto starts = t.Level("start");
    auto done = t.Level("completed");
    ASSERT_EQ(done.size(), 1u) << level << " was not completed once";
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(t.First("level", "event", "start", 0)->value("respawn", true), false);
    EXPECT_TRUE(t.Level("death").empty());
    EXPECT_TRUE(t.Level("gameover").empty());
    EXPECT_TRUE(t.Sound("dameSfx").empty()) << "the solution should take no damage";
    // The door ends the level: the end page follows the completed event.
    EXPECT_NE(t.First("page", "name", "CompletedPage", done[0]), nullptr);
    EXPECT_FALSE(t.Sound("checkPoint").empty());
    EXPECT_FALSE(t.Sound("star").empty());
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, SolutionReplay, ::testing::Values("Level_01", "Level_02", "Level_03"));

// Past the checkpoint the player keeps walking into the spikes. Back from the death it stands
// on that checkpoint and walks into the spikes again; had it come back at the start, walking
// right would leave it stuck against the first step, alive.
TEST(Level01, ASpikeDeathCostsALifeAndRespawnsAtTheCheckpoint) {
    Trace won = Play("l1_route", "Level_01", Replay("Level_01"));
    ASSERT_FALSE(won.Sound("checkPoint").empty());
    double checkpoint = won.Sound("checkPoint")[0];
    std::string input = FreshDir("l1_input") + "/spikes.jsonl";
    WriteInput(input, ReplayUntil("Level_01", checkpoint, "right"));

    Trace t = Play("l1_spikes", "Level_01", input, 3);
    auto deaths = t.Level("death");
    auto starts = t.Level("start");
    ASSERT_GE(deaths.size(), 2u);
    ASSERT_GE(starts.size(), 2u);
    auto hits = t.Sound("dameSfx");
    int before = 0;
    for (double h : hits) before += h <= deaths[0];
    EXPECT_EQ(before, 3) << "three 1-point hits empty a 3-point health bar";
    auto lives = t.Stored("Lives");
    ASSERT_GE(lives.size(), 2u);
    EXPECT_EQ(lives[0], 2);
    EXPECT_EQ(lives[1], 1);
    const json* respawn = t.First("level", "event", "start", deaths[0]);
    ASSERT_NE(respawn, nullptr);
    EXPECT_TRUE(respawn->value("respawn", false));
    double back = (*respawn)["t"];
    EXPECT_LT(deaths[1] - back, 8.0) << "the second death should come at the spikes, right after the revive";
    // Respawned on the checkpoint itself: touching it again makes no sound.
    for (double c : t.Sound("checkPoint")) EXPECT_LT(c, deaths[0]);
}

// Input for the raft: the same crossing from the shore ledge after the plate, either with the
// crate pushed onto the plate or with the crate jumped over and the plate only stood on.
std::vector<json> RaftCrossing(bool pushCrate) {
    auto hold = [](std::vector<json>& v, const char* key, double down, double up) {
        v.push_back({{"t", down}, {"down", key}});
        v.push_back({{"t", up}, {"up", key}});
    };
    std::vector<json> v;
    hold(v, "right", 3.06, 7.45);  // to the plate; the crate goes first unless jumped
    if (!pushCrate) hold(v, "up", 3.7, 3.85);
    hold(v, "up", 7.11, 7.26);     // up onto the shore ledge, off the plate
    hold(v, "right", 11.0, 11.6);  // three seconds later, jump to the raft
    hold(v, "up", 11.2, 11.35);
    hold(v, "right", 12.2, 14.0);  // and on to the far bank
    hold(v, "up", 12.85, 13.0);
    std::sort(v.begin(), v.end(), [](const json& a, const json& b) { return a["t"] < b["t"]; });
    return v;
}

TEST(Level02, TheCountingPlateHoldsTheRaftUpOnlyWhileTheCrateStaysOnIt) {
    std::string dir = FreshDir("l2_input");
    WriteInput(dir + "/with.jsonl", RaftCrossing(true));
    WriteInput(dir + "/without.jsonl", RaftCrossing(false));

    Trace with = Play("l2_with", "Level_02", dir + "/with.jsonl");
    EXPECT_TRUE(with.Level("death").empty());
    EXPECT_EQ(with.Sound("checkPoint").size(), 1u) << "the raft was down: the far bank was not reached";

    Trace without = Play("l2_without", "Level_02", dir + "/without.jsonl");
    EXPECT_EQ(without.Level("death").size(), 1u) << "the raft stayed up after the player left the plate";
    EXPECT_TRUE(without.Sound("checkPoint").empty());
}

// Waiting beside the crusher is safe (the solution does it); standing under it as it lands
// is one 5-point hit, a death from full health.
TEST(Level03, TheCrusherKillsAtOnceOnlyWhoIsCaughtUnderIt) {
    Trace won = Play("l3_route", "Level_03", Replay("Level_03"));
    ASSERT_FALSE(won.Sound("checkPoint").empty());
    double landed = won.Sound("checkPoint")[0];  // on the bank after the falling stones
    auto events = ReplayUntil("Level_03", landed, "");
    events.push_back({{"t", landed + 0.5}, {"down", "right"}});
    events.push_back({{"t", landed + 1.0}, {"up", "right"}});
    std::string input = FreshDir("l3_input") + "/crush.jsonl";
    WriteInput(input, events);

    Trace t = Play("l3_crush", "Level_03", input, 3);
    auto deaths = t.Level("death");
    ASSERT_FALSE(deaths.empty());
    EXPECT_GT(deaths[0], landed + 0.5);
    EXPECT_LT(deaths[0], landed + 5.0) << "the crusher lands every 3.6 s";
    auto hits = t.Sound("dameSfx");
    ASSERT_FALSE(hits.empty());
    EXPECT_DOUBLE_EQ(hits[0], deaths[0]) << "a single hit should kill";
    EXPECT_EQ(t.Stored("Lives"), (std::vector<int>{2}));
    const json* respawn = t.First("level", "event", "start", deaths[0]);
    ASSERT_NE(respawn, nullptr);
    EXPECT_TRUE(respawn->value("respawn", false));
}

}  // namespace
}  // namespace pk::test
