#pragma once
#include "game/core/SceneSingleton.hpp"

namespace pk {

class PlayerController;

// The level's exit. The player controller tells it when the player is in the door's zone;
// the first time that is seen, play stops and the level is completed a second later (after
// an interstitial from level index 4 on). It fires once per scene load.
class Door : public SceneSingleton<Door> {
public:
    static constexpr int kFirstLevelWithAdvert = 4;
    static constexpr float kCompleteDelay = 1.0f;  // game seconds

    bool completed = false;
    Ref<PlayerController> player;
    bool playerInZone = false;

    void OnAwake() override;
    void Update() override;

    Routine GoLevelSelect();
    Routine ShowComplete();
};

}  // namespace pk
