/*
 * Converts between one line of the scripted-input format, as JSON, and an InputEvent with its
 * time. ParseInputLine checks the time, finds the single action on the line, then checks that
 * action's fields and fills the event; the first problem ends it with a message. InputLineToJson
 * goes the other way and leaves out what the parser would refuse or fill in by itself. The two
 * must change together, or recorded lines stop being readable as scripts.
 */
#include "engine/input/InputEvent.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/input/KeyNames.hpp"

namespace pk {

namespace {

// Returns false in all cases, so a check can set its message and leave in one statement.
bool Fail(std::string& error, std::string msg) {
    error = std::move(msg);
    return false;
}

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return Fail(error, std::string("missing \"") + key + "\"");
    if (!it->is_number()) return Fail(error, std::string("\"") + key + "\" must be a number");
    out = it->get<float>();
    // JSON allows numbers a float can't hold: 1e39 passes the type check but turns infinite here.
    if (!std::isfinite(out)) return Fail(error, std::string("\"") + key + "\" must be finite");
    return true;
}

bool ReadPosition(const nlohmann::json& j, InputEvent& e, std::string& error) {
    if (!ReadNumber(j, "x", e.pos.x, error) || !ReadNumber(j, "y", e.pos.y, error)) return false;
    // Without an "id" the pointer keeps the 0 of a fresh event, which stands for the mouse.
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_number_integer() || it->get<int>() < 0) return Fail(error, "\"id\" must be a whole number >= 0");
        e.pointer = it->get<int>();
    }
    return true;
}

// Callers run this before reading the fields, so a misspelt name is reported as such: "valu" on an
// axis line gives an unknown field, not a missing "value".
bool CheckKeys(const nlohmann::json& j, const std::set<std::string>& allowed, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key())) return Fail(error, "unknown field \"" + it.key() + "\"");
    return true;
}

bool ReadString(const nlohmann::json& v, const char* key, std::string& out, std::string& error) {
    if (!v.is_string() || v.get<std::string>().empty())
        return Fail(error, std::string("\"") + key + "\" must be a non-empty text");
    out = v.get<std::string>();
    return true;
}

}  // namespace

// On failure out may be partly filled, so use it only after true. Axis names are not checked here,
// because they depend on the bindings; Input::SetScript does that.
bool ParseInputLine(const nlohmann::json& j, TimedInputEvent& out, std::string& error) {
    if (!j.is_object()) return Fail(error, "expected a JSON object");
    auto t = j.find("t");
    if (t == j.end()) return Fail(error, "missing \"t\" (seconds since start)");
    if (!t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0)
        return Fail(error, "\"t\" must be a number of seconds >= 0");
    out.t = t->get<double>();
    InputEvent& e = out.event;
    // Clears what an earlier line left in a reused out, such as a pointer id.
    e = InputEvent{};

    const char* actions[] = {"down", "up", "click", "axis", "pointer", "wheel", "focus"};
    const char* action = nullptr;
    for (const char* a : actions) {
        if (!j.contains(a)) continue;
        // A line holds one action, so pressing and releasing a key takes two lines; with both
        // "down" and "up" on one line the order would be unclear.
        if (action) return Fail(error, std::string("both \"") + action + "\" and \"" + a + "\" on one line");
        action = a;
    }
    if (!action)
        return Fail(error,
                    "no action: expected one of \"down\", \"up\", \"click\", \"axis\", \"pointer\", \"wheel\", "
                    "\"focus\"");
    const nlohmann::json& v = j[action];
    std::string a = action;

    if (a == "down" || a == "up") {
        if (!CheckKeys(j, {"t", a}, error) || !ReadString(v, action, e.name, error)) return false;
        if (!keys::IsKnown(e.name)) return Fail(error, "unknown key \"" + e.name + "\"");
        e.kind = a == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        return true;
    }
    if (a == "click") {
        if (!CheckKeys(j, {"t", "click"}, error) || !ReadString(v, "click", e.name, error)) return false;
        e.kind = InputEvent::Kind::Click;
        return true;
    }
    if (a == "axis") {
        if (!CheckKeys(j, {"t", "axis", "value"}, error) || !ReadString(v, "axis", e.name, error) ||
            !ReadNumber(j, "value", e.value, error))
            return false;
        // Refused rather than clamped, so a slip like 10 for 1.0 shows up when the script is read.
        if (e.value < -1 || e.value > 1) return Fail(error, "\"value\" must lie between -1 and 1");
        e.kind = InputEvent::Kind::Axis;
        return true;
    }
    if (a == "focus") {
        if (!CheckKeys(j, {"t", "focus"}, error)) return false;
        if (!v.is_boolean()) return Fail(error, "\"focus\" must be true or false");
        e.kind = InputEvent::Kind::Focus;
        // Input::Apply reads the flag back as value > 0.5.
        e.value = v.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (a == "pointer") {
        if (!CheckKeys(j, {"t", "pointer", "x", "y", "id"}, error)) return false;
        // A value that isn't text becomes "", which matches no phase and so gets the same message
        // as a wrong word.
        std::string phase = v.is_string() ? v.get<std::string>() : "";
        if (phase == "down")
            e.kind = InputEvent::Kind::PointerDown;
        else if (phase == "move")
            e.kind = InputEvent::Kind::PointerMove;
        else if (phase == "up")
            e.kind = InputEvent::Kind::PointerUp;
        else
            return Fail(error, "\"pointer\" must be \"down\", \"move\" or \"up\"");
        return ReadPosition(j, e, error);
    }
    // wheel
    if (!CheckKeys(j, {"t", "wheel", "x", "y"}, error)) return false;
    // No test for the action is needed: the other six have returned by now.
    if (!v.is_number()) return Fail(error, "\"wheel\" must be a number of notches");
    e.kind = InputEvent::Kind::Wheel;
    e.value = v.get<float>();
    return ReadPosition(j, e, error);
}

// The ordered type keeps fields as inserted, with "t" first. Pad axis and pad removal events have
// no form in this format, so their result holds just "t".
nlohmann::ordered_json InputLineToJson(double t, const InputEvent& e) {
    nlohmann::ordered_json j;
    j["t"] = t;
    auto pos = [&] {
        // Rounded to a tenth of a pixel: 12.34 becomes 12.3. The id is left out for pointer 0,
        // which the parser assumes anyway.
        j["x"] = std::round(e.pos.x * 10) / 10;
        j["y"] = std::round(e.pos.y * 10) / 10;
        if (e.pointer != 0) j["id"] = e.pointer;
    };
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            j["down"] = e.name;
            break;
        case InputEvent::Kind::KeyUp:
            j["up"] = e.name;
            break;
        case InputEvent::Kind::Axis:
            j["axis"] = e.name;
            // Kept to three decimals, so 0.4567 becomes 0.457; a value within -1 to 1 stays in the
            // range the parser accepts.
            j["value"] = std::round(e.value * 1000) / 1000;
            break;
        case InputEvent::Kind::PointerDown:
            j["pointer"] = "down";
            pos();
            break;
        case InputEvent::Kind::PointerMove:
            j["pointer"] = "move";
            pos();
            break;
        case InputEvent::Kind::PointerUp:
            j["pointer"] = "up";
            pos();
            break;
        case InputEvent::Kind::Wheel:
            j["wheel"] = e.value;
            // Written without pos() because that may add an "id", which the parser refuses on a
            // wheel line.
            j["x"] = std::round(e.pos.x * 10) / 10;
            j["y"] = std::round(e.pos.y * 10) / 10;
            break;
        case InputEvent::Kind::Click:
            j["click"] = e.name;
            break;
        case InputEvent::Kind::Focus:
            j["focus"] = e.value > 0.5f;
            break;
        case InputEvent::Kind::PadAxis:  // recorded as the logical axes the stick drives
        case InputEvent::Kind::PadRemoved:
            break;
    }
    return j;
}

}  // namespace pk
