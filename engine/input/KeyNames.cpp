/*
 * Translates between SDL's key, button and axis codes and the text names used by bindings and
 * scripts, and checks names that come from files. The lookups go to SDL, so there is no table of
 * names here to maintain.
 */
#include "engine/input/KeyNames.hpp"

#include <cctype>

namespace pk::keys {

namespace {
constexpr std::string_view kPadPrefix = "gamepad_";

// tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string FromKeycode(SDL_Keycode key) {
    // Android's back button is the game's back key.
    if (key == SDLK_AC_BACK) return "escape";
    if (key == SDLK_KP_ENTER) return "return";
    const char* name = SDL_GetKeyName(key);
    return name ? Lower(name) : std::string();
}

std::string FromGamepadButton(SDL_GameControllerButton button) {
    const char* name = SDL_GameControllerGetStringForButton(button);
    return name ? std::string(kPadPrefix) + name : std::string();
}

std::string FromGamepadAxis(SDL_GameControllerAxis axis) {
    const char* name = SDL_GameControllerGetStringForAxis(axis);
    return name ? std::string(name) : std::string();
}

SDL_GameControllerAxis GamepadAxisFromName(std::string_view name) {
    // A string_view need not end in a null character, so it is copied for the C call.
    return SDL_GameControllerGetAxisFromString(std::string(name).c_str());
}

bool IsKnown(std::string_view name) {
    if (name.empty()) return false;
    if (name.starts_with(kPadPrefix)) {
        std::string button(name.substr(kPadPrefix.size()));
        return SDL_GameControllerGetButtonFromString(button.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    }
    // Round-trip through SDL so only names FromKeycode can produce are accepted.
    SDL_Keycode k = SDL_GetKeyFromName(std::string(name).c_str());
    // SDL's lookup ignores case, so "Left" finds the key but comes back as "left" and is refused.
    // "keypad enter" is refused too, since it comes back as "return".
    return k != SDLK_UNKNOWN && FromKeycode(k) == name;
}

bool IsGamepadAxis(std::string_view name) { return GamepadAxisFromName(name) != SDL_CONTROLLER_AXIS_INVALID; }

}  // namespace pk::keys
