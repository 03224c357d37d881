#pragma once
#include <string>

#include "app/Options.hpp"

namespace pk::app {

// Runs the game, in a window or headless, until it quits or --seconds have passed.
// Returns the process exit code: 0, or 2 when a scene failed to load.
int RunGame(const Options& o, const std::string& contentDir, const std::string& dataDir);

// --list-scenes. Returns the exit code.
int ListScenes(const std::string& contentDir);

}  // namespace pk::app
