#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The pause-independent clock, for screens that animate while the game is paused.
class RealTime : public Component {
public:
    static float time();
    static float deltaTime();
};

}  // namespace pk
