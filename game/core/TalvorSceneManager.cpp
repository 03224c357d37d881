/*
 * Answers questions about levels from a catalogue that is loaded on first need. Lookups go through
 * Entry, which loads the catalogue and checks the index, so callers test one pointer for null. The
 * current level comes from GameData, while the level being played comes from PlayedLevel.
 */
#include "game/core/TalvorSceneManager.hpp"

#include <cstdlib>

#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TalvorSceneManager, nullptr);

void TalvorSceneManager::OnAwake() { EnsureLoaded(); }
void TalvorSceneManager::Start() { EnsureLoaded(); }

void TalvorSceneManager::EnsureLoaded() {
    if (loaded_) return;
    // Set before the load, so a failure is logged once and not retried on every lookup.
    loaded_ = true;
    std::string err;
    if (!levelSceneData.Load(engine().ContentPath("LevelProgress.json"), err))
        Log::Error("level catalogue not loaded: " + err);
}

int TalvorSceneManager::LevelCount() {
    EnsureLoaded();
    return static_cast<int>(levelSceneData.levels.size());
}

const LevelProgress* TalvorSceneManager::Entry(int index) {
    // LevelCount loads the catalogue first, so a lookup works even before Awake.
    if (index < 0 || index >= LevelCount()) return nullptr;
    return &levelSceneData.levels[static_cast<size_t>(index)];
}

std::string TalvorSceneManager::nameScene() {
    int cur = GameData::CurrentLevel();
    const LevelProgress* e = Entry(cur);
    if (!e) {
        Log::Error("CurrentLevel " + std::to_string(cur) + " is out of range of the level catalogue (" +
                   std::to_string(LevelCount()) + " levels)");
        return "";
    }
    return e->scene;
}

std::string TalvorSceneManager::GetActiveSceneName() {
    // Unlike nameScene, running past the last entry is an expected result here and logs nothing.
    const LevelProgress* e = Entry(GameData::CurrentLevel());
    return e ? e->scene : "";
}

std::string TalvorSceneManager::GetLevelName() { return GetLevelName(PlayedLevel::Get()); }

std::string TalvorSceneManager::GetLevelName(int index) {
    const LevelProgress* e = Entry(index);
    if (!e) {
        Log::Error("level index " + std::to_string(index) + " is out of range of the level catalogue (" +
                   std::to_string(LevelCount()) + " levels)");
        return "";
    }
    switch (e->levelType) {
        case LevelType::Rescue:
            return "LEVEL RESCUE";
        case LevelType::Boss:
            return "LEVEL BOSS";
        case LevelType::Coin:
            // Indices start at 0 and shown numbers at 1: index 34 gives "LEVEL 35".
            return "LEVEL " + std::to_string(index + 1);
        case LevelType::Bonus:
            return "LEVEL BONUS";
    }
    return "";
}

int TalvorSceneManager::NumberOfSceneName(const std::string& scene) {
    size_t us = scene.find('_');
    if (us == std::string::npos || us + 1 >= scene.size()) return -1;
    const char* p = scene.c_str() + us + 1;
    char* end = nullptr;
    long n = std::strtol(p, &end, 10);
    // The number ends at the first character that does not fit, so "Level_35_b" gives 35; with no
    // digits, as in "Level_x", end stays at p.
    if (end == p) return -1;
    return static_cast<int>(n);
}

int TalvorSceneManager::GetNumberNameLevel() {
    std::string name = nameScene();
    int n = NumberOfSceneName(name);
    // An empty name was already logged by nameScene, so it gets no second error.
    if (n < 0 && !name.empty()) Log::Error("scene name \"" + name + "\" has no level number");
    return n < 0 ? 0 : n;
}

}  // namespace pk
