#pragma once
#include <string>
#include <string_view>

namespace pk::keys {

// How a key or pad button is shown to the player: "left" as an arrow, "space" as SPACE, "a"
// as A, "gamepad_a" as A, "gamepad_dpleft" as D-PAD with an arrow, "gamepad_leftshoulder"
// as LB. Any other name in capitals.
std::string Label(std::string_view name);

}  // namespace pk::keys
