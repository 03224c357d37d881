#pragma once
#include "game/objects/FlagPlate.hpp"
#include "game/objects/PairTurner.hpp"
#include "game/objects/TurnAngles.hpp"

namespace pk {

// A two-frame plate for a box or the player that turns two parts like ButtonRotate, once
// per physics step.
class CaunoiRotate : public FlagPlate {
public:
    Ref<GameObject> target1, target2;
    TurnAngles start, end;
    float time = 1;

    void FixedUpdate() override;

private:
    PairTurner turner_;
};

}  // namespace pk
