#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

namespace pk::keys {

// Keys are named as SDL names them, in lower case ("left", "space", "escape", "return", "a");
// gamepad buttons as "gamepad_" + SDL's button name ("gamepad_a", "gamepad_start",
// "gamepad_dpleft"). Bindings, scripted input and recordings all use these names.
std::string FromKeycode(SDL_Keycode key);
std::string FromGamepadButton(SDL_GameControllerButton button);
// "" for an unknown axis; otherwise SDL's axis name ("leftx", "lefty", "righttrigger").
std::string FromGamepadAxis(SDL_GameControllerAxis axis);
SDL_GameControllerAxis GamepadAxisFromName(std::string_view name);

bool IsKnown(std::string_view name);
bool IsGamepadAxis(std::string_view name);

}  // namespace pk::keys
