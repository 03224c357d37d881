#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class MoveRotate;

// A trigger that sets a waiting log rolling when the player reaches it.
class CheckMove : public Component {
public:
    Ref<MoveRotate> moveRotate;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace pk
