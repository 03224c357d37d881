/*
 * Checks leaving a level through its door by reading back the event trace written during play.
 * DoorWorld sends the trace to a temporary file for the length of a test; ExitAt loads the scene,
 * puts the player in the door zone and samples before and after the one-second delay, and Events
 * turns the file into names and times. The tests differ in the level index and the events it
 * should bring: at index 4 an interstitial is asked for before the level completes, at index 3
 * none is.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Trace.hpp"
#include "game/core/GameData.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/objects/Door.hpp"
#include "tests/game/objects/ObjectsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct DoorWorld : ObjectsWorld {
    Trace trace;
    std::string tracePath;
    void SetUp() override {
        ObjectsWorld::SetUp();
        // The process id keeps test processes that run side by side out of each other's file.
        tracePath =
            (std::filesystem::temp_directory_path() / ("door-trace-" + std::to_string(::getpid()) + ".jsonl")).string();
        ASSERT_TRUE(trace.Open(tracePath));
        // The trace gets pointers into the engine's clock, so the clock must outlive its use;
        // TearDown detaches and closes the trace before the base class runs.
        trace.SetClock(&engine->clock().unscaledTime, &engine->clock().frameCount);
        Trace::SetCurrent(&trace);
    }
    void TearDown() override {
        Trace::SetCurrent(nullptr);
        trace.Close();
        std::filesystem::remove(tracePath);
        // Static, so it would carry over into the next test.
        LevelManager::coinReward = 0;
        ObjectsWorld::TearDown();
    }
    // "ad:<request>" and "level:<event>" lines, in order, with the game time they came at.
    std::vector<std::pair<std::string, double>> Events() {
        // Reads the whole file on each call, so a later count includes the events of earlier ones.
        std::vector<std::pair<std::string, double>> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // The empty default lets lines without the key pass by instead of throwing.
            std::string kind = j.value("kind", "");
            if (kind == "ad" && j.value("format", "") == "interstitial" && j.contains("request"))
                out.emplace_back("ad:" + j["request"].get<std::string>(), j["t"].get<double>());
            if (kind == "level" && j.value("event", "") == "completed")
                out.emplace_back("level:completed", j["t"].get<double>());
        }
        return out;
    }
    void ExitAt(int level, const std::vector<std::string>& expected);
};

// Walks into the door at the given level index and checks the whole exit, then that a second
// visit does nothing.
void DoorWorld::ExitAt(int level, const std::vector<std::string>& expected) {
    GameData::SetCurrentLevel(level);
    Load("door.json");
    LevelManager::coinReward = 250;
    auto* door = Comp<Door>("door");
    auto* player = Comp<PlayerController>("player");
    EXPECT_EQ(door->player.Get(), player);
    Run(0.2f);
    EXPECT_TRUE(HealthManager::Instance()->isPlaying);

    player->inDoorZone = true;  // as the player controller does in the door's trigger
    double entered = engine->clock().unscaledTime;
    // Halfway through the delay: the player is already switched off and the coins are cleared,
    // while the win and the events are still to come.
    Run(0.5f);
    EXPECT_TRUE(door->completed);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->controllerActive);
    EXPECT_FALSE(HealthManager::Instance()->isPlaying);
    EXPECT_EQ(LevelManager::coinReward, 0);
    EXPECT_TRUE(Events().empty()) << "nothing before the second is up";
    EXPECT_EQ(store.GetInt("WinCount", 0), 0);

    // 0.5 + 0.7 = 1.2 s after entering, past the delay of 1 s.
    Run(0.7f);
    std::vector<std::string> names;
    for (auto& [name, t] : Events()) {
        names.push_back(name);
        EXPECT_NEAR(t - entered, 1.0, 0.05) << name;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(store.GetInt("WinCount", 0), 1);

    player->inDoorZone = false;
    Run(0.2f);
    player->inDoorZone = true;
    // Twice the delay, so a second exit would have shown up by now.
    Run(2.0f);
    EXPECT_EQ(Events().size(), expected.size()) << "the exit fires once per scene load";
    EXPECT_EQ(store.GetInt("WinCount", 0), 1);
}

TEST_F(DoorWorld, LevelIndexThreeCompletesWithoutAnAdvert) { ExitAt(3, {"level:completed"}); }

TEST_F(DoorWorld, LevelIndexFourAsksForAnInterstitialFirst) { ExitAt(4, {"ad:show", "level:completed"}); }

}  // namespace
