#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// Drives a platform around its points in order, from the last straight back to the first.
class MovingPlatform : public Component {
public:
    Ref<GameObject> platform;
    float moveSpeed = 3;  // world units per second
    std::vector<Ref<GameObject>> points;
    int pointSelection = 0;        // index of the point travelled to
    Ref<GameObject> currentPoint;  // set by the component

    void Awake() override;
    void FixedUpdate() override;
};

template <class T>
TypeBuilder<T>& CircuitFields(TypeBuilder<T>& t) {
    return t.Field("platform", &T::platform)
        .Field("moveSpeed", &T::moveSpeed)
        .Field("points", &T::points)
        .Field("pointSelection", &T::pointSelection)
        .Field("currentPoint", &T::currentPoint);
}

}  // namespace pk
