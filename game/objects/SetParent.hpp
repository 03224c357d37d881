#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Carries riders: the player or a box touching this platform becomes its child and moves
// with it, and goes back to the scene root when it leaves (unless it was deactivated).
class SetParent : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;

    static bool IsRider(const GameObject* go);
};

}  // namespace pk
