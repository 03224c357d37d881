#pragma once
#include <string>

#include "game/core/LevelProgress.hpp"
#include "game/core/SceneSingleton.hpp"

namespace pk {

// Knows the level catalogue: which scene the current level is and what it is called.
// Lives on the catalogue holder, which survives scene loads.
class TalvorSceneManager : public SceneSingleton<TalvorSceneManager> {
public:
    LevelProgressData levelSceneData;

    void OnAwake() override;
    void Start() override;
    // Loads content/LevelProgress.json once; later calls do nothing.
    void EnsureLoaded();

    std::string nameScene();           // out of range: an error line and ""
    std::string GetActiveSceneName();  // "" once CurrentLevel passes the last entry
    std::string GetLevelName();        // of the level being played (PlayedLevel)
    std::string GetLevelName(int index);
    int GetNumberNameLevel();
    int LevelCount();
    const LevelProgress* Entry(int index);

    // The number after the first "_" of a scene name ("Level_35" -> 35); -1 when there is none.
    static int NumberOfSceneName(const std::string& scene);

private:
    bool loaded_ = false;
};

}  // namespace pk
