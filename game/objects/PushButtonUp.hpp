#pragma once
#include "game/objects/CountingPlate.hpp"

namespace pk {

// A counting plate for heavy things that carries a body between two points, turning an
// optional gear while the body travels.
class PushButtonUp : public CountingPlate {
public:
    Ref<GameObject> target;
    float speed = 0;             // units per second; degrees per step for the gear
    Ref<GameObject> pos1, pos2;  // goal while pressed, while released
    Ref<GameObject> rotate;      // optional

    void FixedUpdate() override;

protected:
    bool Accepts(Collider2D* other) const override;
};

}  // namespace pk
