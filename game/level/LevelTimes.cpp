/*
 * Keeps one best time per scene in the preferences, with -1 read back for none.
 */
#include "game/level/LevelTimes.hpp"

#include <cmath>

#include "engine/run/Prefs.hpp"

namespace pk {

float LevelTimes::Best(const std::string& scene) { return Prefs::Get().GetFloat(Key(scene), -1); }

bool LevelTimes::Record(const std::string& scene, float seconds) {
    if (scene.empty() || !std::isfinite(seconds) || seconds < 0) return false;
    float best = Best(scene);
    // A tie keeps the old time; -1 fails the first test, so a first win is stored.
    if (best >= 0 && best <= seconds) return false;
    Prefs::Get().SetFloat(Key(scene), seconds);
    return true;
}

}  // namespace pk
