#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A gentle beat on a button that wants the player's eye (Play, "tap to start"): its scale
// swings between 1 and 1 + amount, period seconds a beat, on the real clock.
class PulseScale : public Component {
public:
    float amount = 0.06f;
    float period = 1.2f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float t_ = 0;
};

}  // namespace pk
