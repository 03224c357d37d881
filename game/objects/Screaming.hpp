#pragma once
#include "engine/core/Component.hpp"
#include "game/core/ListenerToken.hpp"

namespace pk {

// A zone that screams at the player who walks in and, TimeToWait seconds later, hurts it
// once (every entry screams and hurts once). The scream is not played while the game has
// switched sound effects off (ActiveAudio false: paused, or the level is over).
class Screaming : public Component {
public:
    int damageToGive = 1;
    float TimeToWait = 0.5f;
    bool audioOn = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine HurtLater();
    GameTool::ListenerToken audio_;
};

}  // namespace pk
