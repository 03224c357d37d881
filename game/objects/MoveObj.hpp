#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A trigger that sends an object to a point when the player walks in; every entry sends it
// again.
class MoveObj : public Component {
public:
    Ref<GameObject> ObjectMove;
    Ref<GameObject> targetPosition;
    float durationTime = 1;  // seconds

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace pk
