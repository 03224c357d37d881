#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Rigidbody2D;

// A rolling enemy that chases the player within DistanceToPlayer, stops pushing when it is
// nearly there, and hops now and then (every 2 to 6 s while it is moving). A walking bomb
// (IsaBomb) arms its fuse when the player comes near.
class RoundEnemyMove : public Component {
public:
    Ref<GameObject> player;  // unset: the level's player
    float DistanceToPlayer = 8;
    float ForceToApply = 12;
    float JumpEnemyHeight = 9;
    bool IsaBomb = false;
    Ref<Rigidbody2D> myRigidbody;
    float moveDirection_x = 0, moveDirection_y = 0;

    // Closer than this it no longer pushes toward the player.
    static constexpr float kStopDistance = 0.8f;
    static constexpr float kHopMin = 2, kHopMax = 6;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    bool armed() const { return armed_; }

private:
    void ArmFuse();

    double hopAt_ = -1;  // game time of the waiting hop; -1: none
    bool armed_ = false;
};

}  // namespace pk
