#pragma once
#include <string>
#include <vector>

namespace pk::bench {

// One run of the game (RunGame, as pebble-knight runs it) with timers attached, in a process
// of its own so that no static state of one run leaks into the next. Prints "key value" lines.
//
//   bench_suite measure [what to measure] -- [pebble-knight options]
//     --warmup-steps N   start measuring after N physics steps (default 0)
//     --steps N          stop the run N physics steps after measuring began
//     --frames N         stop the run after N frames (window runs)
//     --load-scene NAME  once the first scene is up, time loading NAME, then stop
//     --frame-samples    window runs: CPU time, draw calls, texture switches, allocations of
//                        every frame, summarised after the first second
//     --breakdown        also the time spent in each system's hooks ("part.Render.EndFrame")
int MeasureMain(const std::vector<std::string>& args);

}  // namespace pk::bench
