#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class SpriteBasedLaser;

// Hurts the player when the laser's beam rests on it.
class LaserDetect : public Component {
public:
    int damageToGive = 3;
    Ref<SpriteBasedLaser> allLasersInScene;
    void Start() override;
    void OnDestroy() override;

    // The side the player is knocked from (true: from the right, so it flies left).
    static bool KnockFromRight(Vec2 player, Vec2 hitPoint, Vec2 emitter);

private:
    int listener_ = 0;
};

}  // namespace pk
