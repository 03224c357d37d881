#pragma once
#include "game/objects/PushButtonBase.hpp"

namespace pk {

// One way: every press sends the platform to EndPoint; stepping off leaves it there.
class PushButton08 : public PushButtonBase {
public:
    Ref<GameObject> platform;
    float duration = 1;   // seconds
    float delayTime = 0;  // seconds before the platform sets off
    Ref<GameObject> EndPoint;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace pk
