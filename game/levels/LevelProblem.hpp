#pragma once
#include <string>

#include "engine/core/Math.hpp"

namespace pk {

class GameObject;

namespace levels {

// How a level check names an object: its scene id, or for objects without a usable id the
// path of names below the nearest one that has it, with the position to tell twins apart.
std::string ObjectLabel(const GameObject* go);

// One validator line in the loader's own form: object "x": component "C": field "f": what.
// component and field may be empty.
std::string Problem(const GameObject* go, const std::string& component, const std::string& field,
                    const std::string& what);

// "(x, y)" with short numbers.
std::string Format(Vec2 p);

}  // namespace levels
}  // namespace pk
