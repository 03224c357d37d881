#pragma once
#include <string>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace pk {

// A scripted input file (JSON lines, see InputEvent.hpp), in time order. A file with any bad
// line is refused as a whole: a replay with a line missing would play a different game.
struct InputScript {
    std::vector<TimedInputEvent> events;
    std::vector<std::string> errors;  // "file:line: message", one per bad line
    std::string name;                 // the file, for messages
    bool ok() const { return errors.empty(); }

    // name is used in messages (usually the path).
    static InputScript Parse(const std::string& text, const std::string& name);
    static InputScript Load(const std::string& path);
};

}  // namespace pk
