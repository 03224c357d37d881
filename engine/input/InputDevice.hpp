#pragma once

namespace pk {

// What the player plays with, as far as the screen should care: on-screen controls and hints
// for touch, key names for a keyboard, button names for a pad.
enum class InputDevice { Keyboard, Gamepad, Touch };

constexpr const char* InputDeviceName(InputDevice d) {
    switch (d) {
        case InputDevice::Keyboard:
            return "keyboard";
        case InputDevice::Gamepad:
            return "gamepad";
        case InputDevice::Touch:
            return "touch";
    }
    return "keyboard";
}

}  // namespace pk
