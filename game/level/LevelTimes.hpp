#pragma once
#include <string>

namespace pk {

// The player's best winning time of each level, in seconds of play, kept in the save store
// under "BestTime_" + the level's scene name (the home screen's leaderboard shows them).
class LevelTimes {
public:
    static std::string Key(const std::string& scene) { return "BestTime_" + scene; }
    // The best time of the scene, or a negative value when it was never won.
    static float Best(const std::string& scene);
    // Keeps seconds when it beats the stored time (or there is none); true when it did.
    static bool Record(const std::string& scene, float seconds);
};

}  // namespace pk
