#pragma once
#include <string>

namespace pk {

// Scene-name helpers over the build list: level n sits at build index n + 2.
struct Ultil {
    static std::string GetSceneName(int levelID);
    static int GetLevelID(int sceneIndex) { return sceneIndex - 2; }
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static std::string GetNextSceneName();
    static std::string GetSceneNameFromScenePath(const std::string& path);
};

struct Utilities {
    // True when a network interface other than loopback is up.
    static bool IsInternetAvailable();
};

}  // namespace pk
