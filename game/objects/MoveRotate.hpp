#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A log rolling between two points: it moves and turns its graphics each physics step and
// reverses at either end. Speeds are whole units (and degrees) per second.
class MoveRotate : public Component {
public:
    int speedMove = 1, speedRotate = 90;
    Ref<GameObject> point1, point2;
    Ref<GameObject> ItemGraphics;  // the object moved
    bool moveY = false;            // roll along y instead of x
    int move = 0, rotate = 0;      // current signed speeds

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace pk
