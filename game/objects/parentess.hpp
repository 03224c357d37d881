#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Hangs its object on the scene object named "rayEndPoint" (a beam's end, say) so that it
// follows it from then on.
class parentess : public Component {
public:
    static constexpr const char* kEndPointName = "rayEndPoint";
    Ref<GameObject> endPoint;  // found by name on start

    void Start() override;
};

}  // namespace pk
