#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace pk {

class PlayerController;
class Rigidbody2D;

// A ball or barrel the player balances on: while the player stands on top and touches it,
// the direction keys roll it the other way under the player's feet and turn the player.
class BoxMoving : public Component {
public:
    static constexpr float kOnTopHeight = 2.1f;  // player above the ball's centre by at least this

    // Set by the player controller while its body touches a "Box"; shared by every ball.
    static inline bool checkMove = false;

    float speed = 10;      // force, and degrees per second the player turns
    bool checkUp = false;  // the player is standing on top
    float BoxPosY = 0;     // this ball's height at the last physics step
    Ref<PlayerController> player;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;

private:
    // Stands the rider upright again once it has left the ball, over a few physics steps.
    Routine Straighten(Ref<PlayerController> rider);

    Ref<Rigidbody2D> body_;
};

}  // namespace pk
