#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class SpriteBasedLaser;

// A laser on a timer: on for time1 seconds, off for time2, for ever (from start, on).
class AutoLaser : public Component {
public:
    Ref<GameObject> Laser;  // holds the laser, on itself or below it
    float time1 = 2;        // seconds on
    float time2 = 2;        // seconds off

    void Start() override;

private:
    Routine Cycle();
    Ref<SpriteBasedLaser> laser_;
};

}  // namespace pk
