#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Moves the respawn point here when the player passes, and raises its flag.
class CheckPoint : public Component {
public:
    Ref<GameObject> flag;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace pk
