#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A zone that changes how quickly the player slows down while inside it.
class ModifyPlayerRigidbody : public Component {
public:
    Ref<GameObject> player;
    float waitTime = 0.5f;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    Routine RestoreLater();
    RoutineHandle restore_;
};

}  // namespace pk
