#pragma once
#include <memory>
#include <string>

#include "game/core/SceneSingleton.hpp"

namespace pk {
class Label;
class CanvasGroup;
class Image;
struct AsyncOperation;
}  // namespace pk

namespace pk::GameTool {

// The loading screen: every scene change of the game goes through it. It loads the target in
// the background with activation held, fills its bar toward the load's progress (never
// backwards, never past the target), fades in its completion look and then lets the scene in.
class LoadingSceneManager : public SceneSingleton<LoadingSceneManager> {
public:
    static inline const std::string LoadingScreenSceneName = "LoadingScreen";

    Ref<Label> LoadingText;
    Ref<CanvasGroup> LoadingProgressBar, LoadingAnimation, LoadingCompleteAnimation;
    Ref<Image> LoadingFill;  // the bar's fill; found in LoadingProgressBar when not set
    float StartFadeDuration = 0.2f;
    float ProgressBarSpeed = 1.5f;
    float ExitFadeDuration = 0.2f;
    float LoadCompleteDelay = 0.5f;

    static inline const std::string HomeSceneName = "Main_Menu";
    static inline std::string _sceneToLoad;
    static inline std::string pageToShow;  // for the home screen

    // The one way the game changes scene through the loading screen.
    static void LoadScene(const std::string& sceneName, const std::string& pageName);
    // The screen is taking the player home, not into a level: it names no level and shows no
    // "LET'S GO!".
    static bool LoadsHome() { return _sceneToLoad == HomeSceneName; }

    void Start() override;
    void Update() override;
    float fill() const;
    float fillTarget() const { return _fillTarget; }

private:
    Routine LoadAsynchronously();
    Image* Fill() const;
    std::shared_ptr<AsyncOperation> _asyncOperation;
    float _fadeDuration = 0.5f;
    float _fillTarget = 0;
    std::string _loadingTextValue;
};

}  // namespace pk::GameTool
