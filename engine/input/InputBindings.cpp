/*
 * Builds the table that maps named buttons and axes to keys and sticks, and merges JSON documents
 * over it. LoadFile reads and parses a file, then hands it to Apply, which checks each entry
 * through ReadKeyList and ReadAxis. Apply works on a copy and replaces the table once the whole
 * document has passed, so a failure halfway changes nothing. ToJson writes the table back in the
 * shape Apply reads.
 */
#include "engine/input/InputBindings.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.hpp"
#include "engine/input/KeyNames.hpp"

namespace pk {

InputBindings InputBindings::Defaults() {
    InputBindings b;
    // Keys may be shared: "up" drives "Jump", "UiUp" and the "Vertical" axis at once, and
    // "gamepad_a" both "Jump" and "Submit".
    b.buttons["Jump"] = {"space", "up", "gamepad_a"};
    b.buttons["Submit"] = {"return", "gamepad_a"};
    b.buttons["Cancel"] = {"escape", "gamepad_b"};
    b.buttons["UiUp"] = {"up", "gamepad_dpup"};
    b.buttons["UiDown"] = {"down", "gamepad_dpdown"};
    b.buttons["UiLeft"] = {"left", "gamepad_dpleft"};
    b.buttons["UiRight"] = {"right", "gamepad_dpright"};
    // The fields are negative keys, positive keys, stick axis, invert and dead zone. The pad's
    // direction buttons sit in the key lists, so they give a full -1 or 1 with no dead zone.
    b.axes["Horizontal"] = {{"left", "a", "gamepad_dpleft"}, {"right", "d", "gamepad_dpright"}, "leftx", false, 0.2f};
    b.axes["Vertical"] = {{"down", "s", "gamepad_dpdown"}, {"up", "w", "gamepad_dpup"}, "lefty", true, 0.2f};
    // The raw stick axis the player controller reads beside "Horizontal".
    b.axes["axisName"] = {{}, {}, "leftx", false, 0.2f};
    return b;
}

namespace {

bool ReadKeyList(const nlohmann::json& j, const std::string& where, std::vector<std::string>& out, std::string& error) {
    if (!j.is_array()) {
        error = where + ": expected a list of key names";
        return false;
    }
    // The new list replaces the old one, and an empty list leaves the button or direction without
    // keys. On a bad entry out stays partly filled, so callers must pass a copy they can drop.
    out.clear();
    for (auto& k : j) {
        if (!k.is_string() || !keys::IsKnown(k.get<std::string>())) {
            error = where + ": unknown key " + k.dump();
            return false;
        }
        out.push_back(k.get<std::string>());
    }
    return true;
}

// Changes just the fields that are present, so the caller decides what the others start from.
bool ReadAxis(const nlohmann::json& j, const std::string& where, AxisBinding& a, std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        std::string at = where + "." + k;
        if (k == "negative" || k == "positive") {
            if (!ReadKeyList(v, at, k == "negative" ? a.negative : a.positive, error)) return false;
        } else if (k == "gamepad") {
            // An empty name is accepted and takes the stick off the axis.
            if (!v.is_string() || (!v.get<std::string>().empty() && !keys::IsGamepadAxis(v.get<std::string>()))) {
                error = at + ": unknown gamepad axis " + v.dump() +
                        " (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
                return false;
            }
            a.gamepadAxis = v.get<std::string>();
        } else if (k == "invert") {
            if (!v.is_boolean()) {
                error = at + ": expected true or false";
                return false;
            }
            a.invert = v.get<bool>();
        } else if (k == "deadZone") {
            // Input::PadAxis divides by 1 - deadZone, so 1 itself has to be refused. The test uses
            // the float that will be stored.
            if (!v.is_number() || v.get<float>() < 0 || v.get<float>() >= 1) {
                error = at + ": expected a number from 0 up to (not including) 1";
                return false;
            }
            a.deadZone = v.get<float>();
        } else {
            error = at + ": unknown field";
            return false;
        }
    }
    return true;
}

}  // namespace

bool InputBindings::Apply(const nlohmann::json& doc, const std::string& source, std::string& error) {
    if (!doc.is_object()) {
        error = source + ": expected an object with \"buttons\" and/or \"axes\"";
        return false;
    }
    // Readers write into this copy, which is dropped at any early return.
    InputBindings next = *this;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "buttons" && it.key() != "axes") {
            error = source + ": unknown field \"" + it.key() + "\"";
            return false;
        }
        if (!it.value().is_object()) {
            error = source + ": \"" + it.key() + "\" must be an object";
            return false;
        }
    }
    if (auto b = doc.find("buttons"); b != doc.end())
        for (auto it = b->begin(); it != b->end(); ++it)
            if (!ReadKeyList(it.value(), source + ": buttons." + it.key(), next.buttons[it.key()], error)) return false;
    if (auto a = doc.find("axes"); a != doc.end())
        for (auto it = a->begin(); it != a->end(); ++it) {
            // A known axis starts from its present binding: {"deadZone": 0.3} alone keeps its keys
            // and stick. A new name starts from the AxisBinding defaults.
            AxisBinding axis = next.axes.count(it.key()) ? next.axes[it.key()] : AxisBinding{};
            if (!ReadAxis(it.value(), source + ": axes." + it.key(), axis, error)) return false;
            next.axes[it.key()] = axis;
        }
    *this = std::move(next);
    return true;
}

bool InputBindings::LoadFile(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot open the bindings file";
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    nlohmann::json doc;
    if (std::string why; !ParseJson(text.str(), doc, why)) {
        error = path + ": " + why;
        return false;
    }
    // The path goes in as the source, so messages about bad entries begin with the file's name.
    return Apply(doc, path, error);
}

// All fields of each axis are written, even those at their defaults. Since Apply merges, loading
// this over another table keeps the names that appear only there.
nlohmann::json InputBindings::ToJson() const {
    nlohmann::json j;
    for (auto& [name, ks] : buttons) j["buttons"][name] = ks;
    for (auto& [name, a] : axes)
        j["axes"][name] = {{"negative", a.negative},
                           {"positive", a.positive},
                           {"gamepad", a.gamepadAxis},
                           {"invert", a.invert},
                           {"deadZone", a.deadZone}};
    return j;
}

}  // namespace pk
