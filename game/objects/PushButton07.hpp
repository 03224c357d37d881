#pragma once
#include "game/objects/PlatformShuttle.hpp"
#include "game/objects/PushButtonBase.hpp"

namespace pk {

// A simple plate for heavy things whose platform starts back half a second after a body
// steps off, even if another has stepped on meanwhile.
class PushButton07 : public PushButtonBase, public PlatformShuttle {
public:
    static constexpr float kReturnDelay = 0.5f;

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    Routine WaitTime();
};

}  // namespace pk
