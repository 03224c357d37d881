#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"

namespace pk {

// Jumps its object to a random point inside a circle of `radius` around where it started,
// a new point every `interval` seconds of game time. A laser reads the point to wobble.
class RandomPositionMover : public Component {
public:
    float radius = 0.2f;
    float interval = 0.15f;

    // The current point, relative to the start position.
    Vec2 point() const { return point_; }

    void Start() override;
    void Update() override;

private:
    void Pick();
    Random random_;
    Vec2 home_;
    Vec2 point_;
    float untilNext_ = 0;
};

}  // namespace pk
