#pragma once
#include <string>

namespace pk::bench {

// Starts the game binary in its window (the display is the caller's) from a fresh data
// folder, times process start to the "first frame presented" log line, then asks it to quit.
struct StartupFigures {
    double seconds = -1;  // negative: no first frame came
    long peakRssKb = 0;
    std::string problem;
};
StartupFigures TimeStartup(const std::string& binary, const std::string& contentDir);

}  // namespace pk::bench
