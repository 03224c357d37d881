#pragma once
#include <vector>

#include "game/objects/PushButtonBase.hpp"

namespace pk {

class Collider2D;

// A plate that counts what stands on it: pressed by the first accepted collider to enter,
// released only when the last one has left, each animation played once.
class CountingPlate : public PushButtonBase {
public:
    std::vector<Ref<Collider2D>> colliders;  // inside the trigger area now, each at most once

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

protected:
    // Every collider counts unless a member is pickier.
    virtual bool Accepts(Collider2D*) const { return true; }
};

}  // namespace pk
