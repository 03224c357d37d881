#pragma once
#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/objects/TurnAngles.hpp"

namespace pk {

// Swings `target` (a boss's laser pivot) from `start` to `end` and back, `time` seconds each
// way, for as long as the level runs. Each enable starts the swing afresh, replacing the old one.
class Laser_Eyes_Boss : public Component {
public:
    TurnAngles start, end;
    Ref<GameObject> target;
    float time = 2;

    void OnEnable() override;
    void StartLaser();

private:
    void StopSwing();
    TweenHandle swing_;
};

}  // namespace pk
