// Whatever the game owes when it closes is paid and saved: a run stopped at any moment of the
// end panel leaves the level's coins in the store, as a player closing the window would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "BuildPaths.hpp"
#include "RunHelpers.hpp"

using namespace pk::test;

namespace {
const std::string kContent = PK_CONTENT_DIR;

nlohmann::json Store(const std::string& dir) {
    auto r = RunBinary("--dump-store --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}
}  // namespace

TEST(Shutdown, StoppingAtAnyMomentOfTheEndPanelKeepsTheLevelsCoins) {
    // Level_01's replay reaches the end panel at 43.03 s; the coins are paid 0.5 s later.
    for (double stop : {43.1, 43.3, 43.5, 44.0, 45.0, 47.0}) {
        SCOPED_TRACE("stopped at " + std::to_string(stop));
        std::string dir = FreshDir("shutdown");
        auto r = RunBinary("--headless --content " + kContent + " --data-dir " + dir + " --scene Level_01 --input " +
                           kContent + "/replays/Level_01.jsonl --seconds " + std::to_string(stop) + " --trace " + dir +
                           "/trace.jsonl");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        nlohmann::json store = Store(dir);
        EXPECT_EQ(store.value("CoinGame", -1), 1500) << store.dump();
        EXPECT_EQ(store.value("CurrentLevel", -1), 1) << store.dump();
        // The trace saw the write too, and nothing went to a store that is not saved.
        std::string trace = ReadFile(dir + "/trace.jsonl");
        EXPECT_NE(trace.find(R"("kind":"store","key":"CoinGame","value":1500)"), std::string::npos);
        EXPECT_EQ(trace.find("no save store"), std::string::npos);
    }
}

TEST(Shutdown, NowStartsTheRunsWallClockAndBadDatesAreRefused) {
    std::string dir = FreshDir("now");
    auto ok = RunBinary("--headless --content " + FixtureContent() + " --data-dir " + dir +
                        " --seconds 0.1 --now 2026-12-30T23:59:50 --trace " + dir + "/trace.jsonl");
    ASSERT_EQ(ok.exitCode, 0) << ok.out;
    EXPECT_NE(ReadFile(dir + "/trace.jsonl").find(R"("kind":"clock","now":"2026-12-30T23:59:50")"), std::string::npos);
    for (const char* bad : {"2026-02-29T10:00:00", "2026-12-30 23:59:50", "2026-12-30T24:00:00", "tomorrow", ""}) {
        auto r = RunBinary("--headless --data-dir " + dir + " --now '" + std::string(bad) + "'");
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.out.find("--now needs a local date and time"), std::string::npos) << r.out;
    }
}
