#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

namespace pk {

// The platform a plate drives: it travels toward EndPoint while the plate is down and back
// toward StartPoint while it is up, turning back from wherever it is.
struct PlatformShuttle {
    Ref<GameObject> platform;
    float moveSpeed = 3;  // world units per second
    Ref<GameObject> StartPoint, EndPoint;

    bool ShuttleLinked() const { return platform && StartPoint && EndPoint; }
    void Shuttle(bool pressed, float dt);
};

// Whether a plate cannot work without its platform (most) or has other work to do (05).
enum class ShuttleLinks { Required, Optional };

template <class T>
TypeBuilder<T>& ShuttleFields(TypeBuilder<T>& t, ShuttleLinks links) {
    t.Field("platform", &T::platform)
        .Field("moveSpeed", &T::moveSpeed)
        .Field("StartPoint", &T::StartPoint)
        .Field("EndPoint", &T::EndPoint);
    if (links == ShuttleLinks::Required) t.Require("platform").Require("StartPoint").Require("EndPoint");
    return t;
}

}  // namespace pk
