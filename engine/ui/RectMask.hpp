#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Clips its object's subtree to the object's rectangle, for drawing and for pointer events.
// (A scroll view clips its viewport the same way without one.)
class RectMask : public Component {};

}  // namespace pk
