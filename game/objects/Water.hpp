#pragma once
#include "engine/core/Component.hpp"
#include "game/core/ListenerToken.hpp"

namespace pk {

// Water (or acid) that splashes when anything falls in and hurts the player who stays in it
// for TimeToWait seconds. One hit waits at a time: leaving the water calls it off, and a
// player still in the water when it lands is hurt again TimeToWait later. The splash sounds
// only while the water is on screen and sound effects are switched on (ActiveAudio).
class Water : public Component {
public:
    bool check = false;
    int damageToGive = 5;
    float TimeToWait = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override { check = true; }
    void OnBecameInvisible() override { check = false; }
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    bool hitPending() const;

private:
    Routine HitLater();
    GameTool::ListenerToken audio_;
    RoutineHandle hit_;
    int playerParts_ = 0;  // the player's colliders in the water now
};

}  // namespace pk
