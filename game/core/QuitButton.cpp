/*
 * Passes a quit request straight on to the engine.
 */
#include "game/core/QuitButton.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(QuitButton, nullptr);

void QuitButton::QuitGame() { engine().Quit(); }

}  // namespace pk
