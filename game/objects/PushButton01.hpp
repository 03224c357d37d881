#pragma once
#include "game/objects/PushButtonBase.hpp"

namespace pk {

// Pushes a wheel: +x while the plate is up, -x while it is down. A simple plate: no
// counting, so it comes up as soon as any one body leaves.
class PushButton01 : public PushButtonBase {
public:
    Ref<GameObject> Wheely;  // the body that is pushed
    float time = 3000;       // force scale

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace pk
