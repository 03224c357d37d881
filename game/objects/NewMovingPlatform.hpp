#pragma once
#include "game/objects/MovingPlatform.hpp"

namespace pk {

// A circuit platform that always begins on its first point and heads for the second;
// pointSelection keeps its scene value and is counted on from the first arrival.
class NewMovingPlatform : public MovingPlatform {
public:
    void Start() override;
};

}  // namespace pk
