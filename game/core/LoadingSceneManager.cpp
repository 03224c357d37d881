/*
 * Changes scene in two steps: the static LoadScene notes the target and opens the loading screen,
 * whose own instance then loads that target in the background. The target is static because it
 * must outlive the scene that asked for it. The loading routine only sets _fillTarget; Update
 * moves the bar toward it, and the routine waits for the bar before it lets the new scene in.
 */
#include "game/core/LoadingSceneManager.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace pk::GameTool {

PK_REGISTER_COMPONENT(LoadingSceneManager, [](TypeBuilder<LoadingSceneManager>& t) {
    t.Field("LoadingText", &LoadingSceneManager::LoadingText)
        .Field("LoadingProgressBar", &LoadingSceneManager::LoadingProgressBar)
        .Field("LoadingAnimation", &LoadingSceneManager::LoadingAnimation)
        .Field("LoadingCompleteAnimation", &LoadingSceneManager::LoadingCompleteAnimation)
        .Field("LoadingFill", &LoadingSceneManager::LoadingFill)
        .Field("StartFadeDuration", &LoadingSceneManager::StartFadeDuration)
        .Field("ProgressBarSpeed", &LoadingSceneManager::ProgressBarSpeed)
        .Field("ExitFadeDuration", &LoadingSceneManager::ExitFadeDuration)
        .Field("LoadCompleteDelay", &LoadingSceneManager::LoadCompleteDelay);
});

void LoadingSceneManager::LoadScene(const std::string& sceneName, const std::string& pageName) {
    // Both names are set before the screen is requested, since its Start reads the target and
    // gives up on an empty one.
    pageToShow = pageName;
    _sceneToLoad = sceneName;
    // Background loads already run every frame on the main thread; there is no priority to raise.
    Engine::Current().scenes().LoadScene(LoadingScreenSceneName);
}

// Prefers the assigned image, then the first Filled one under the progress bar; null when there is
// neither, which callers must handle.
Image* LoadingSceneManager::Fill() const {
    if (Image* f = LoadingFill.Get()) return f;
    if (CanvasGroup* g = LoadingProgressBar.Get())
        for (Image* img : g->gameObject()->GetComponentsInChildren<Image>(true))
            if (img->imageType == Image::Type::Filled) return img;
    return nullptr;
}

float LoadingSceneManager::fill() const {
    Image* f = Fill();
    return f ? f->fillAmount : 0;
}

void LoadingSceneManager::Start() {
    if (Label* l = LoadingText.Get()) _loadingTextValue = l->text;
    // No target was noted, as when the screen is opened directly, so there is nothing to load.
    if (_sceneToLoad.empty()) return;
    StartRoutine(LoadAsynchronously());
}

void LoadingSceneManager::Update() {
    // Unscaled time keeps the bar moving while the game is paused. At speed 1.5, a frame of 0.02
    // seconds adds up to 0.03.
    Image* f = Fill();
    if (!f) return;
    // Toward the target, never past it and never back.
    float next = math::MoveTowards(f->fillAmount, _fillTarget, ProgressBarSpeed * Time::unscaledDeltaTime());
    if (next > f->fillAmount) f->fillAmount = next;
}

Routine LoadingSceneManager::LoadAsynchronously() {
    if (CanvasGroup* g = LoadingCompleteAnimation.Get()) g->alpha = 0;
    if (Image* f = Fill()) f->fillAmount = 0;
    if (Label* l = LoadingText.Get()) l->SetText(_loadingTextValue);
    _fillTarget = 0;
    _asyncOperation = engine().scenes().LoadSceneAsync(_sceneToLoad);
    // Set before the routine first yields, so that a quick load can't switch scenes before the bar
    // and fades are done.
    _asyncOperation->allowSceneActivation = false;
    if (_asyncOperation->failed) {
        // The target is not in the build list: rather than a screen that never ends, go home.
        Log::Error("loading screen: cannot load \"" + _sceneToLoad + "\": " + _asyncOperation->error +
                   "; going to the home screen");
        // With the target forgotten, a later Start of this screen does not try the same failing
        // scene again.
        _sceneToLoad.clear();
        if (engine().scenes().BuildIndexOf(HomeSceneName) >= 0) engine().scenes().LoadScene(HomeSceneName);
        co_return;
    }
    // A held load counts as finished at 0.9; waiting for 1 here would wait on the activation that
    // this routine itself holds back.
    while (_asyncOperation->progress < 0.9f && !_asyncOperation->failed) {
        _fillTarget = _asyncOperation->progress;
        co_await NextFrame();
    }
    _fillTarget = 1;
    // Without a fill image fill() stays 0 and would never reach the target, so a missing image
    // ends the wait.
    co_await WaitUntil([this] { return Fill() == nullptr || fill() >= _fillTarget; });
    auto fadeIn = [this](CanvasGroup* g) {
        if (!g) return;
        // The tween callbacks hold a Ref and test it, because the group may be destroyed while the
        // fade runs.
        Ref<CanvasGroup> ref(g);
        tweens::Fade(TweenSystem::Runner(), g->Life(), g,
                     std::function<float()>([ref] { return ref ? ref->alpha : 0.0f; }),
                     std::function<void(float)>([ref](float a) {
                         if (ref) ref->alpha = a;
                     }),
                     1.0f, 0.1f)
            .SetUpdate(true);
    };
    fadeIn(LoadingProgressBar.Get());
    fadeIn(LoadingAnimation.Get());
    // Skipped on the way home, so the completion look keeps the alpha of 0 set at the start.
    if (!LoadsHome()) fadeIn(LoadingCompleteAnimation.Get());
    // The two waits run one after the other, 0.5 + 0.2 = 0.7 seconds by default, which leaves time
    // for the 0.1 second fades.
    co_await WaitRealSeconds(LoadCompleteDelay);
    co_await WaitRealSeconds(ExitFadeDuration);
    _asyncOperation->allowSceneActivation = true;
}

}  // namespace pk::GameTool
