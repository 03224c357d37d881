/*
 * Runs both waits back to back in a routine begun by Start, so with the default values the menu
 * load is requested about 1.5 seconds after the component starts.
 */
#include "game/core/LoadingScreen.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LoadingScreen, [](TypeBuilder<LoadingScreen>& t) {
    t.Field("changeSceneDelay", &LoadingScreen::changeSceneDelay).Field("fadeTime", &LoadingScreen::fadeTime);
});

void LoadingScreen::Start() { StartRoutine(Load()); }

Routine LoadingScreen::Load() {
    co_await WaitSeconds(changeSceneDelay);
    co_await WaitSeconds(fadeTime);
    engine().scenes().LoadSceneAsync("Main_Menu");
}

}  // namespace pk
