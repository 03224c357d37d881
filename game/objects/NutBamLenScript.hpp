#pragma once
#include "game/objects/FlagPlate.hpp"

namespace pk {

// A two-frame plate for a box or the player that carries and turns like PushButtonUp.
class NutBamLenScript : public FlagPlate {
public:
    Ref<GameObject> target;
    float speed = 0;
    Ref<GameObject> pos1, pos2;
    Ref<GameObject> rotate;  // optional

    void FixedUpdate() override;
};

}  // namespace pk
