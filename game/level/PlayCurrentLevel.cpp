/*
 * Hooks a click on the same object's Button to loading the current level's scene through the
 * loading screen, after the state carried between attempts is reset.
 */
#include "game/level/PlayCurrentLevel.hpp"

#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/level/LevelManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PlayCurrentLevel, nullptr);

void PlayCurrentLevel::Awake() {
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { Play(); });
}

void PlayCurrentLevel::Play() {
    GameTool::AudioManager::Instance()->Shot("button");
    std::string scene = TalvorSceneManager::Instance()->nameScene();
    if (scene.empty()) return;  // out of range: already logged
    // Reached only with a scene to load, so a failed click leaves the carried state alone.
    LevelManager::ResetCarryOver(false);
    PlayedLevel::Clear();
    GameTool::LoadingSceneManager::LoadScene(scene, "");
}

}  // namespace pk
