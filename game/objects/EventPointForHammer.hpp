#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The hammer's trigger zone: the player walking in sends the hammer toward endPos at
// moveSpeed; a second after the player has left it heads back toward startPos at a third of
// that speed. Coming back inside within that second calls the return off.
class EventPointForHammer : public Component {
public:
    static constexpr float kLeaveDelay = 1.0f;  // game seconds

    Ref<GameObject> hammer;
    Ref<GameObject> startPos, endPos;
    bool moveOn = false;
    float moveSpeed = 10;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    // Each physics step, so that a kinematic hammer is moved by its body and pushes what it
    // meets instead of jumping into it.
    void FixedUpdate() override;

private:
    Routine ClearLater();
    RoutineHandle leave_;
};

}  // namespace pk
