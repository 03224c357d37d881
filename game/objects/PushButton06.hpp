#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class PushButtonUp;

// A follower with no trigger of its own: moves its target by the pressed state of a lifting
// plate elsewhere in the level.
class PushButton06 : public Component {
public:
    Ref<GameObject> target;
    Ref<PushButtonUp> pushUP;
    float moveSpeed = 0;
    Ref<GameObject> StartPoint, EndPoint;

    void Update() override;
};

}  // namespace pk
