/*
 * Starts an asynchronous load of the scene "Main_Menu" on request.
 */
#include "game/core/GoToMenu.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(GoToMenu, nullptr);

void GoToMenu::LoadMainMenu() { engine().scenes().LoadSceneAsync("Main_Menu"); }

}  // namespace pk
