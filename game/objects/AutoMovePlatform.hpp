#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Swings its own object to endPos and back for ever, linearly, after a start delay.
class AutoMovePlatform : public Component {
public:
    Ref<GameObject> endPos;
    float delayTime = 0;     // seconds before the first move
    float durationTime = 1;  // seconds of each leg

    void Start() override;
};

}  // namespace pk
