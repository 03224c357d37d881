/*
 * Leaves the splash by a fixed build index, so it depends on the build list's order.
 */
#include "game/core/SplashController.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SplashController, nullptr);

void SplashController::DoJoinGame() { engine().scenes().LoadScene(1); }

}  // namespace pk
