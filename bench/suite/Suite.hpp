#pragma once
#include <string>

namespace pk::bench {

// The parts of the suite tools/bench.sh runs; each prints rows of the table (Report.hpp).
// Every measured run is a child process (bench_suite measure / stress / saves).

// Real-time factor and step overhead of every level played from its replay, the stress
// scene against bare Box2D, steady-state allocations of the busiest level, parse and build
// time of the largest, the cost of a save. Names the busiest level as a fact.
int HeadlessSuite(const std::string& contentDir);
// The busiest level in the window (DISPLAY must be set): frame times, draw calls, texture
// switches and allocations per frame over the given number of frames, peak memory.
int WindowSuite(const std::string& contentDir, const std::string& level, long frames);
// Process start to first presented frame of the game binary (DISPLAY must be set).
int StartSuite(const std::string& contentDir, const std::string& binary, int runs);

}  // namespace pk::bench
