#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pk::bench {

// A level the suite can play: in the build list, with a scene file and a solution replay.
struct LevelEntry {
    std::string name;
    std::string scenePath;
    std::string replayPath;
    double replaySeconds = 0;  // the last input's time, plus a second to see it through
    std::uintmax_t fileBytes = 0;
};

// Every playable level, in build-list order. Levels still being written (listed but without
// a scene file or a replay) are left out; a replay that cannot be read is an error.
std::vector<LevelEntry> DiscoverLevels(const std::string& contentDir);

// The scene the game starts with (the build list's first).
std::string FirstScene(const std::string& contentDir);

}  // namespace pk::bench
