#pragma once
#include "engine/core/Component.hpp"
#include "game/objects/TurnAngles.hpp"

namespace pk {

// Sweeps an object (a laser) back and forth between two turns, linearly, for ever: `time`
// seconds each way, the shortest way round.
class LaseTweenning : public Component {
public:
    TurnAngles start, end;   // Euler angles in degrees; only z turns
    Ref<GameObject> target;  // the object turned
    float time = 2;

    void Start() override;
};

}  // namespace pk
