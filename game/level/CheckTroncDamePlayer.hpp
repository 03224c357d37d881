#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// On a heavy falling or swinging object: hurts the player only when caught between the
// object and the ground.
class CheckTroncDamePlayer : public Component {
public:
    bool checkPlayer = false;
    bool checkBot = false;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    void Test();
    Ref<GameObject> player_;
};

}  // namespace pk
