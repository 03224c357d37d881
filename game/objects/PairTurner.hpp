#pragma once
#include "engine/tween/TweenHandle.hpp"

namespace pk {

class Transform;

// Turns two parts toward their goals with a fresh linear, shortest-way tween from where they
// stand each time it is driven, so they ease in and follow a changed goal at once. Only the
// newest tween of each part is kept: older ones would be overwritten anyway.
class PairTurner {
public:
    void Drive(Transform* part1, float goal1, Transform* part2, float goal2, float seconds);

private:
    TweenHandle tween1_, tween2_;
};

}  // namespace pk
