#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BuildPaths.hpp"
#include "RunHelpers.hpp"

using namespace pk::test;

namespace {

// The times of the "jump" sounds in a trace.
std::vector<double> JumpTimes(const std::string& trace) {
    std::vector<double> out;
    const std::string tail = R"(,"kind":"sound","name":"jump"})";
    for (size_t at = trace.find(tail); at != std::string::npos; at = trace.find(tail, at + 1)) {
        size_t line = trace.rfind('\n', at);
        line = line == std::string::npos ? 0 : line + 1;
        out.push_back(std::stod(trace.substr(line + 5)));  // {"t":
    }
    return out;
}

}  // namespace

// A press and its release in the same frame (a touch-screen tap, a slow frame) jumps. Frames
// run 60 a second and physics steps 50, so every sixth frame runs no step: the six tap times
// below land on each frame of that cycle once.
TEST(HeadlessRun, ATapOfJumpWithinOneFrameJumps) {
    const std::string dir = FreshDir("tap");
    for (int k = -1; k < 6; ++k) {
        const std::string input = dir + "/tap.jsonl";
        {
            std::FILE* f = std::fopen(input.c_str(), "w");
            ASSERT_NE(f, nullptr);
            const double t = 1.0 + k / 60.0;
            if (k >= 0) std::fprintf(f, "{\"t\":%.3f,\"down\":\"up\"}\n{\"t\":%.3f,\"up\":\"up\"}\n", t, t);
            std::fclose(f);
        }
        const std::string data = dir + "/run" + std::to_string(k);
        std::filesystem::create_directories(data);
        auto r = RunBinary("--headless --data-dir " + data + " --scene Level_01 --input " + input +
                           " --seconds 2 --trace " + data + "/trace.jsonl");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::vector<double> jumps = JumpTimes(ReadFile(data + "/trace.jsonl"));
        if (k < 0) {
            EXPECT_TRUE(jumps.empty()) << "no input, yet the player jumped";  // the check below means something
            continue;
        }
        ASSERT_EQ(jumps.size(), 1u) << "tap at frame " << 60 + k;
        EXPECT_GE(jumps[0], 1.0 + k / 60.0 - 1e-3);
        EXPECT_LE(jumps[0], 1.0 + (k + 2) / 60.0 + 1e-3) << "the jump waits at most one frame without a step";
    }
}
