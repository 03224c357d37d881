/*
 * Turns a key or button name into the text shown for it: a fixed table first, then the name in
 * capitals, without its pad prefix.
 */
#include "engine/input/KeyLabels.hpp"

#include <cctype>
#include <utility>

namespace pk::keys {

namespace {
std::string Upper(std::string_view s) {
    std::string out(s);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string Label(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"left", "\u2190"},
        {"right", "\u2192"},
        {"up", "\u2191"},
        {"down", "\u2193"},
        {"return", "ENTER"},
        {"escape", "ESC"},
        {"gamepad_dpleft", "D-PAD \u2190"},
        {"gamepad_dpright", "D-PAD \u2192"},
        {"gamepad_dpup", "D-PAD \u2191"},
        {"gamepad_dpdown", "D-PAD \u2193"},
        {"gamepad_leftshoulder", "LB"},
        {"gamepad_rightshoulder", "RB"},
        {"gamepad_leftstick", "L3"},
        {"gamepad_rightstick", "R3"},
    };
    // The table must come before the prefix rule, which would turn "gamepad_dpleft" into "DPLEFT".
    // "gamepad_start" is not listed and becomes "START".
    for (const auto& [key, label] : kNamed)
        if (name == key) return std::string(label);
    constexpr std::string_view pad = "gamepad_";
    if (name.starts_with(pad)) return Upper(name.substr(pad.size()));
    return Upper(name);
}

}  // namespace pk::keys
