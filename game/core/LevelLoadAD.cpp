/*
 * Runs one routine from Start that waits for the set delay and then requests the scene; the wait
 * does not block the frame.
 */
#include "game/core/LevelLoadAD.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LevelLoadAD, [](TypeBuilder<LevelLoadAD>& t) {
    t.Field("changeSceneDelay", &LevelLoadAD::changeSceneDelay).Field("sceneToLoad", &LevelLoadAD::sceneToLoad);
});

void LevelLoadAD::Start() { StartRoutine(Load()); }

Routine LevelLoadAD::Load() {
    co_await WaitSeconds(static_cast<float>(changeSceneDelay));
    engine().scenes().LoadSceneAsync(sceneToLoad);
}

}  // namespace pk
