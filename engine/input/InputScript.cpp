/*
 * Turns JSON-lines text into a time-ordered list of events plus a list of messages for the lines
 * it refused. Load reads a file and hands its text to Parse; a file that cannot be opened gives a
 * script with one error and no events.
 */
#include "engine/input/InputScript.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.hpp"

namespace pk {

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript s;
    s.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped but still counted, so messages match an editor's numbering.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        auto where = name + ":" + std::to_string(number) + ": ";
        nlohmann::json j;
        std::string why;
        if (!ParseJson(line, j, why)) {
            s.errors.push_back(where + why);
            continue;
        }
        TimedInputEvent ev;
        std::string error;
        if (!ParseInputLine(j, ev, error)) {
            s.errors.push_back(where + error);
            continue;
        }
        // Equal times are allowed. last starts at 0, so a negative first time is refused, and it
        // moves on accepted lines alone.
        if (ev.t < last) {
            std::ostringstream msg;
            msg << where << "t " << ev.t << " is earlier than the line before (" << last << ")";
            s.errors.push_back(msg.str());
            continue;
        }
        last = ev.t;
        ev.line = number;
        s.events.push_back(std::move(ev));
    }
    return s;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        InputScript s;
        s.name = path;
        s.errors.push_back(path + ": cannot open the input file");
        return s;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace pk
