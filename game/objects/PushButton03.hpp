#pragma once
#include "game/objects/CountingPlate.hpp"
#include "game/objects/PlatformShuttle.hpp"

namespace pk {

// Moves a platform out while anything at all stands on the plate, and back when it is clear.
class PushButton03 : public CountingPlate, public PlatformShuttle {
public:
    void Update() override;
};

}  // namespace pk
