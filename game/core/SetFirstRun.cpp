/*
 * Stores 1 under "FirtGameRun" whenever the component starts.
 */
#include "game/core/SetFirstRun.hpp"

#include "engine/run/Prefs.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SetFirstRun, nullptr);

void SetFirstRun::Start() { Prefs::Get().SetInt("FirtGameRun", 1); }

}  // namespace pk
