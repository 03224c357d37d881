#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// An arming zone: the first time the player enters its trigger area it switches on the
// bomb's animation, its MovingPlatform (so the bomb sets off along its points) and its
// Bomb_Count_Down (the fuse). It does that once: a bomb that has gone off stays gone.
class Bomb_Trigger : public Component {
public:
    Ref<GameObject> TheBomb;
    bool BombISon = false;  // the player has been in the zone; never cleared

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool armed_ = false;
};

}  // namespace pk
