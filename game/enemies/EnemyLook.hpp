#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Rigidbody2D;
class SkeletonAnimation;
class RoundEnemyMove;

// How an enemy looks while it plays, on an upright child of the rolling body: the shell turns
// with the body (so the roll shows) while the face stays level and looks the way it goes; the
// face is calm, angry while it chases, frantic once its fuse burns; a stomp squashes it.
class EnemyLook : public Component {
public:
    Ref<Rigidbody2D> body;   // unset: the enemy's (a parent's)
    Ref<GameObject> shell;   // optional: turned with the body
    Ref<GameObject> squash;  // what a stomp flattens (origin at the feet); unset: this object
    Ref<SkeletonAnimation> face;
    std::string calm = "roll";
    std::string chase = "chase";
    std::string armed = "armed";
    std::string hit = "hit";
    // Speed (units/s) at which the face's animation plays at its own pace; walkers step faster
    // the faster they go.
    float paceSpeed = 0;

    void Awake() override;
    void LateUpdate() override;
    void Squash();

private:
    // The face while no stomp is showing.
    const std::string& Wanted() const;

    Ref<RoundEnemyMove> move_;
    bool facingRight_ = false;  // patrols set off to the left
    double hitUntil_ = -1;
};

}  // namespace pk
