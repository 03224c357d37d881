#pragma once
#include <string>

#include "engine/input/InputBindings.hpp"

namespace pk {

// The settings a player expects beyond music, sound and vibration (those keep their keys in
// AudioManager and GameData), each under a key of its own (docs/settings.md):
//   "ScreenShake"            int   0 off, 1 reduced, 2 full (default)
//   "Language"               text  a table's code ("fr"); none: the device's language
//   "TouchControlsScale"     float the on-screen stick and jump button, 0.7 to 1.4 (1)
//   "TouchControlsOpacity"   float 0.3 to 1 (1)
//   "TouchControlsLeftHanded" int  1: the stick on the right, the jump button on the left
//   "ControlBindings"        text  the moved keys and pad buttons, as an input bindings document
// Read from the store on every access, like GameData; revision() moves on every change so
// what shows a setting can follow it.
class PlayerSettings {
public:
    enum class Shake { Off = 0, Reduced = 1, Full = 2 };
    static Shake ScreenShake();
    static void SetScreenShake(Shake s);
    // The camera shake's strength for a setting: 0, 0.4, 1.
    static float ShakeIntensity(Shake s);

    static std::string Language();  // "" for the device's
    static void SetLanguage(const std::string& code);

    static float TouchScale();
    static void SetTouchScale(float s);
    static float TouchOpacity();
    static void SetTouchOpacity(float a);
    static bool LeftHanded();
    static void SetLeftHanded(bool on);

    // The actions a player can move to other keys or pad buttons.
    enum class Action { Left, Right, Jump };
    static constexpr Action kActions[] = {Action::Left, Action::Right, Action::Jump};
    static const char* ActionTerm(Action a);  // "LEFT", "RIGHT", "JUMP"
    // The game's bindings with the player's changes over them.
    static InputBindings Bindings();
    // The first key (pad: the first pad button) bound to an action.
    static std::string KeyFor(Action a, bool pad);
    // Puts key first for the action among keys of its kind (keyboard or pad), in place of the
    // one there, and takes it away from the other actions. False for a key of the other kind.
    static bool Bind(Action a, bool pad, const std::string& key);
    static void ResetControls();

    // Puts the stored settings into effect: shake strength, bindings, language.
    static void ApplyAll();
    static void ApplyBindings();
    static void ApplyShake();
    static void ApplyLanguage();

    static unsigned revision();

    static constexpr float kMinTouchScale = 0.7f, kMaxTouchScale = 1.4f;
    static constexpr float kMinTouchOpacity = 0.3f;
};

}  // namespace pk
