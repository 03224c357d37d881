/*
 * Runs the splash as a chain of routines: Start applies the player's settings, starts the music
 * and launches Fade, which dims the logo and then hands over to the routine that loads the next
 * scene. alpha_ drives the fade loop and fadeDone_ marks its end, so the chain finishes even when
 * no logo is set.
 */
#include "game/services/splControl.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/PlayerSettings.hpp"
#include "game/core/TalvorSceneManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(splControl, [](TypeBuilder<splControl>& t) { t.Field("talvorLogo", &splControl::talvorLogo); });

void splControl::Start() {
    // The run's first scene: the player's language, controls and shake strength from here on.
    PlayerSettings::ApplyAll();
    GameTool::AudioManager::Instance()->PlayMusic("Logo");
    StartRoutine(Fade());
}

void splControl::SetAlpha(float a) {
    // The value is kept apart from the graphic because the loop in Fade tests it, logo or not.
    alpha_ = a;
    if (Graphic* g = talvorLogo.Get()) g->color.a = a;
}

Routine splControl::Fade() {
    co_await WaitSeconds(kFadeDelay);
    // Taken after the delay, so the waiting time does not count towards the fade.
    const double start = Time::time();
    while (alpha_ > 0) {
        // Opacity follows elapsed time, not the number of frames: 0.25 s into a fade of 1 s it is
        // 0.75. A late frame would give a negative value, which max turns into exactly 0, and that
        // ends the loop.
        float t = static_cast<float>((Time::time() - start) / kFadeDuration);
        SetAlpha(std::max(0.0f, 1.0f - t));
        if (alpha_ > 0) co_await NextFrame();
    }
    fadeDone_ = true;
    if (isActiveAndEnabled())
        StartRoutine(RunonNetWorkError1());
    else
        LoadLevel(TalvorSceneManager::Instance()->GetActiveSceneName());
}

Routine splControl::RunonNetWorkError1() {
    co_await WaitSeconds(kLoadDelay);
    LoadLevel(TalvorSceneManager::Instance()->nameScene());
}

void splControl::LoadLevel(const std::string& scene) {
    if (scene.empty()) {
        // CurrentLevel points past the catalogue: home is the one screen that always exists.
        Log::Error("no level scene for the current level; opening the home screen");
        GameTool::LoadingSceneManager::LoadScene("Main_Menu", "");
        return;
    }
    GameTool::LoadingSceneManager::LoadScene(scene, "");
}

}  // namespace pk
