/*
 * Starts the built program as a separate process and judges it from outside, by exit code, printed
 * text and the files it leaves. The first tests cover the options, the seed and the store
 * commands; the HeadlessRun tests cover whole runs, including broken scenes, repeatable traces, a
 * damaged store and a killed process. Tests that write give the program folders from FreshDir, and
 * later commands in a test read what earlier ones left there.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "BuildPaths.hpp"
#include "RunHelpers.hpp"

using namespace pk::test;

TEST(CommandLine, HelpVersionAndBadOptions) {
    auto help = RunBinary("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* opt : {"--headless", "--data-dir", "--scene", "--scene-file", "--input", "--seconds", "--trace",
                            "--seed", "--list-scenes", "--dump-store", "--store-set", "--screenshot", "--validate"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    auto ver = RunBinary("--version");
    EXPECT_EQ(ver.exitCode, 0);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(ver.out.rfind("pebble-knight ", 0), 0u);
    auto bad = RunBinary("--frobnicate");
    EXPECT_NE(bad.exitCode, 0);
    // The message must repeat the unknown option, so that the user sees which one was wrong.
    EXPECT_NE(bad.out.find("--frobnicate"), std::string::npos);
    EXPECT_NE(RunBinary("--headless --seconds 1").exitCode, 0);  // headless needs a data folder
}

TEST(CommandLine, SeedIsAWholeNumberAndAnythingElseIsRefused) {
    const std::string dir = FreshDir("seed");
    const std::string run =
        "--headless --data-dir " + dir + " --content " + FixtureContent() + " --seconds 0.1 --seed ";
    // The list holds near misses a lenient parser would let through: signs, blanks, exponents,
    // hex, trailing letters and the empty text. 18446744073709551616 is 2^64, one more than the
    // largest seed.
    for (const char* bad : {"1.5", "abc", "", "-1", "18446744073709551616", "+7", " 7", "7 ", "1e3", "0x10", "7abc"}) {
        // The quotes keep "", " 7" and "7 " as one argument with their blanks; unquoted, the shell
        // would drop them.
        auto r = RunBinary(run + "'" + bad + "'");
        EXPECT_EQ(r.exitCode, 2) << "\"" << bad << "\": " << r.out;
        EXPECT_NE(
            r.out.find("--seed needs a whole number from 0 to 18446744073709551615, not \"" + std::string(bad) + "\""),
            std::string::npos)
            << r.out;
    }
    // Both ends of the range are valid seeds, zero included.
    for (const char* good : {"0", "7", "18446744073709551615"}) {
        auto r = RunBinary(run + good);
        EXPECT_EQ(r.exitCode, 0) << good << ": " << r.out;
    }
    // The whole value is the seed: two seeds a floating-point number could not tell apart
    // draw different random catalogue blocks.
    auto block = [&](const std::string& seed) {
        const std::string content = dir + "/content_" + seed;
        std::filesystem::create_directories(content);
        nlohmann::json levels = nlohmann::json::array();
        for (int i = 1; i <= 75; ++i)  // the least the tool copies from
            levels.push_back({{"scene", "Level_" + std::to_string(i)}, {"levelType", "Coin"}});
        std::ofstream(content + "/LevelProgress.json") << nlohmann::json{{"levels", levels}}.dump();
        auto r = RunBinary("--catalogue random 1 --content " + content + " --seed " + seed);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return ReadFile(content + "/LevelProgress.json");
    };
    // The first seed is 2^53. A double cannot hold 2^53 + 1 and would round it to the same value,
    // so both calls would draw the same block if the seed passed through one.
    const std::string a = block("9007199254740992"), b = block("9007199254740993");
    // An empty result would differ from a filled one and pass for a different draw, so it is ruled
    // out first.
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a, b);
}

TEST(CommandLine, ListScenesPrintsTheBuildList) {
    auto r = RunBinary("--list-scenes --content " + FixtureContent());
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared, so an extra line, such as a log message, fails the test too.
    EXPECT_EQ(r.out, "0 Start\n1 Other\n");
}

TEST(CommandLine, StoreSetAndDumpRoundTripTypedValues) {
    std::string dir = FreshDir("store");
    ASSERT_EQ(RunBinary("--store-set CoinGame int 1500 --data-dir " + dir).exitCode, 0);
    // The key holds a blank, so it is quoted to arrive as one argument.
    ASSERT_EQ(RunBinary("--store-set \"Music Volume\" float 0.5 --data-dir " + dir).exitCode, 0);
    ASSERT_EQ(RunBinary("--store-set timneDaily string 2026-12-22 --data-dir " + dir).exitCode, 0);
    // A value that is not an integer must be refused and leave the old one alone; the check for
    // 1500 below would notice a change.
    EXPECT_NE(RunBinary("--store-set CoinGame int lots --data-dir " + dir).exitCode, 0);
    auto r = RunBinary("--dump-store --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    // The number is compared as a number: a store that kept "1500" as text would fail here.
    EXPECT_EQ(j["CoinGame"], 1500);
    EXPECT_FLOAT_EQ(j["Music Volume"].get<float>(), 0.5f);
    EXPECT_EQ(j["timneDaily"], "2026-12-22");
}

TEST(HeadlessRun, MalformedSceneFailsWithAClearMessage) {
    // Two kinds of damage are tried on one file: valid JSON with an unknown component type, whose
    // message must name file, object and type, and then text that is not JSON.
    std::string dir = FreshDir("bad");
    std::string scene = dir + "/broken.json";
    std::ofstream(scene) << R"({"objects": [ {"id": "door", "components": [{"type": "NoSuchThing"}]} ]})";
    auto r = RunBinary("--headless --data-dir " + dir + " --scene-file " + scene + " --seconds 1");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(scene), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("object \"door\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("NoSuchThing"), std::string::npos) << r.out;
    // Opening the file again empties it, so nothing of the first scene is left.
    std::ofstream(scene) << "{ not json";
    r = RunBinary("--headless --data-dir " + dir + " --scene-file " + scene + " --seconds 1");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find("malformed JSON"), std::string::npos) << r.out;
}

TEST(HeadlessRun, SameSeedSameTraceAndSceneChangesAreTraced) {
    std::string a = FreshDir("det_a"), b = FreshDir("det_b");
    // The two runs differ in their data folder and trace path alone, so those paths must not show
    // up in the trace if the files are to be equal.
    const std::string args = " --content " + FixtureContent() + " --seconds 3 --seed 7 --trace ";
    ASSERT_EQ(RunBinary("--headless --data-dir " + a + args + a + "/trace.jsonl").exitCode, 0);
    ASSERT_EQ(RunBinary("--headless --data-dir " + b + args + b + "/trace.jsonl").exitCode, 0);
    std::string ta = ReadFile(a + "/trace.jsonl"), tb = ReadFile(b + "/trace.jsonl");
    // Two empty traces would also be equal, so the comparison means something only if this holds.
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta, tb);
    // The fixture moves from Start to Other within the 3 seconds. The searched text fixes the
    // order of the JSON keys as well as their values.
    EXPECT_NE(ta.find(R"("kind":"scene","name":"Start","index":0)"), std::string::npos) << ta;
    EXPECT_NE(ta.find(R"("kind":"scene","name":"Other","index":1)"), std::string::npos) << ta;
    EXPECT_NE(ta.find(R"("kind":"store","key":"FirtGameRun","value":1)"), std::string::npos) << ta;
}

TEST(HeadlessRun, CorruptStoreIsSetAsideAndTheGameStarts) {
    std::string dir = FreshDir("corrupt");
    // 4096 bytes of 'x' stand where the store's database should be.
    std::ofstream(dir + "/progress.db") << std::string(4096, 'x');
    auto r = RunBinary("--headless --data-dir " + dir + " --content " + FixtureContent() + " --seconds 0.5");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    bool setAside = false;
    // Only the beginning of the name is compared, as the part after "corrupt-" is left open.
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) setAside = true;
    EXPECT_TRUE(setAside);
    // The new store must work as well: the run that met the damage has to have written FirtGameRun
    // into it.
    auto dump = RunBinary("--dump-store --data-dir " + dir);
    EXPECT_EQ(nlohmann::json::parse(dump.out)["FirtGameRun"], 1);
}

// A write that was traced is in the database even when the process dies right after it.
TEST(HeadlessRun, KilledRightAfterAWriteLosesNothing) {
    std::string dir = FreshDir("kill");
    std::string trace = dir + "/trace.jsonl";
    // The shell starts the game in the background and prints its process id, which is read from
    // the pipe below. The game's own output goes to /dev/null, so it cannot mix with that number.
    // The long --seconds keeps it running until it is killed.
    std::string cmd = std::string(PK_BINARY) + " --headless --data-dir " + dir + " --content " + FixtureContent() +
                      " --seconds 100000 --trace " + trace + " >/dev/null 2>&1 & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int pid = 0;
    ASSERT_EQ(fscanf(p, "%d", &pid), 1);
    // Waits for the shell, which ends right after echo, and not for the game.
    pclose(p);
    // Polls the trace for up to 500 * 10 ms = 5 s and goes on as soon as the write shows up.
    // SIGKILL cannot be caught, so the game gets no chance to save anything on its way out.
    for (int i = 0; i < 500 && ReadFile(trace).find("FirtGameRun") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, SIGKILL);
    // Gives the system a moment to remove the process before another one opens the same store.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Tells a game that never got as far as the write from one that lost it: the first stops here,
    // the second fails at the last check.
    ASSERT_NE(ReadFile(trace).find("FirtGameRun"), std::string::npos);
    auto dump = RunBinary("--dump-store --data-dir " + dir);
    EXPECT_EQ(nlohmann::json::parse(dump.out)["FirtGameRun"], 1);
}
