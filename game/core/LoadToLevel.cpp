/*
 * Waits, then loads the scene of the stored level. The level is read after the wait, so a change
 * made meanwhile counts: 7 gives "Level_7".
 */
#include "game/core/LoadToLevel.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/GameData.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LoadToLevel,
                      [](TypeBuilder<LoadToLevel>& t) { t.Field("changeSceneDelay", &LoadToLevel::changeSceneDelay); });

void LoadToLevel::Start() { StartRoutine(Load()); }

Routine LoadToLevel::Load() {
    co_await WaitSeconds(static_cast<float>(changeSceneDelay));
    engine().scenes().LoadSceneAsync("Level_" + std::to_string(GameData::CurrentLevel()));
}

}  // namespace pk
