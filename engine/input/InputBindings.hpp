#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace pk {

// A logical axis: -1 while a negative key is held, +1 for a positive one (0 for both), the
// gamepad axis when one is named, and whatever the on-screen joystick or a script sets.
struct AxisBinding {
    std::vector<std::string> negative;
    std::vector<std::string> positive;
    std::string gamepadAxis;  // SDL axis name ("leftx"), "" for none
    bool invert = false;      // SDL's stick y grows downwards; "Vertical" grows upwards
    float deadZone = 0.2f;    // stick values nearer 0 than this read 0
};

// Which keys drive each named button and axis. The defaults are the game's controls; a
// bindings file replaces the key lists of the buttons it names and the fields it gives for
// each axis it names, and keeps the rest:
//   {"buttons": {"Jump": ["space", "gamepad_a"]},
//    "axes": {"Horizontal": {"negative": ["left", "a"], "positive": ["right", "d"],
//                            "gamepad": "leftx", "invert": false, "deadZone": 0.2}}}
struct InputBindings {
    std::map<std::string, std::vector<std::string>> buttons;
    std::map<std::string, AxisBinding> axes;

    static InputBindings Defaults();
    // Applies a bindings document over this table. On a bad entry returns false with a
    // message naming it, leaving the table unchanged.
    bool Apply(const nlohmann::json& doc, const std::string& source, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    nlohmann::json ToJson() const;
};

}  // namespace pk
