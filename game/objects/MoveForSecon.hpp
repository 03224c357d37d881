#pragma once
#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace pk {

// Shuttles target between point1 and point2: a move of timeMove seconds starts every
// timeDelay seconds, so it rests timeDelay - timeMove at each end (or is cut short by the
// next move when timeDelay is the shorter).
class MoveForSecon : public Component {
public:
    int timeMove = 1;     // seconds
    float timeDelay = 1;  // seconds between the starts of two moves
    Ref<GameObject> point1, point2;
    Ref<GameObject> target;  // the object moved

    void Start() override;
    Routine Cycle();

private:
    void MoveTo(const Ref<GameObject>& point);
    TweenHandle move_;
};

}  // namespace pk
