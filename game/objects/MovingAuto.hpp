#pragma once
#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace pk {

// Lifts a rope to pos2's height on start and drops it to pos1's height, quickly, the first
// time the player touches the trigger. Only the height moves.
class MovingAuto : public Component {
public:
    static constexpr float kDropSeconds = 0.5f;

    Ref<GameObject> Rope;
    Ref<GameObject> pos1, pos2;
    int time = 1;            // seconds of the lift
    bool checkFrist = true;  // the drop is still to come

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    TweenHandle lift_;
};

}  // namespace pk
