#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Math.hpp"

namespace pk {

// One thing the player did, from a window event or a line of a scripted input file. Both
// sources are applied to the input state by the same code at the start of a frame.
struct InputEvent {
    enum class Kind {
        KeyDown,  // name: a key name (see KeyNames.hpp); live gamepad buttons: pointer = pad id
        KeyUp,
        Axis,         // name: a logical axis ("Horizontal"); value -1..1, held until changed
        PointerDown,  // pointer id, pos in canvas pixels
        PointerMove,
        PointerUp,
        Wheel,       // value: notches, positive = away from the player; pos = where
        Click,       // name: a UI object path "Root/Child/Button"
        PadAxis,     // live only: name = SDL axis name, value -1..1, pointer = gamepad id
        PadRemoved,  // live only: pointer = gamepad id; releases what it held
        Focus,       // value 1: the game came back to the front; 0: it went to the background
                     // or its window lost the focus
    };
    Kind kind = Kind::KeyDown;
    std::string name;
    float value = 0;
    Vec2 pos;
    int pointer = 0;
};

// A scripted event and when it is due (seconds of unscaled time since start).
struct TimedInputEvent {
    double t = 0;
    InputEvent event;
    int line = 0;  // where it came from, for messages
};

// The JSON-lines form shared by input files and recordings:
//   {"t":1.5,"down":"right"}            {"t":2.0,"up":"right"}
//   {"t":3.0,"click":"PausePage/ResumeBtn"}
//   {"t":4.0,"axis":"Horizontal","value":-1}
//   {"t":5.0,"pointer":"down","x":960,"y":540}   ("down" | "move" | "up"; optional "id")
//   {"t":6.0,"wheel":-1,"x":960,"y":540}
//   {"t":7.0,"focus":false}             (the game went to the background; true: it came back)
// Returns false with a message (without the line number) for a line that is not one of these.
bool ParseInputLine(const nlohmann::json& line, TimedInputEvent& out, std::string& error);
nlohmann::ordered_json InputLineToJson(double t, const InputEvent& e);

}  // namespace pk
