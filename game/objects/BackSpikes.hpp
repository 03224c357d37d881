#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A volley of spikes: half a second after it starts (at once with isNotDelay), each child's
// body gets one impulse of 250 along that child's own up direction.
class BackSpikes : public Component {
public:
    static constexpr float kImpulse = 250;
    static constexpr float kDelay = 0.5f;
    bool isNotDelay = false;

    void Start() override;

private:
    Routine Launch();
};

}  // namespace pk
