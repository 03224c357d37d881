#pragma once
#include "game/objects/CountingPlate.hpp"
#include "game/objects/PlatformShuttle.hpp"

namespace pk {

// A counting plate for heavy things only (player, rock, box) that can move a platform and
// switch a laser at once; either link may be left out.
class PushButton05 : public CountingPlate, public PlatformShuttle {
public:
    Ref<GameObject> Laser;  // optional; holds the laser on itself or a child

    void Update() override;

protected:
    bool Accepts(Collider2D* other) const override;
};

}  // namespace pk
