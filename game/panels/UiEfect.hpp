#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A panel's pop-in: each time it is enabled it grows from nothing to its full size in
// popDuration real seconds, so it also plays while the game is paused. PauseGame() is the
// level's pause button: it pauses through PauseGame and pops the pause page in again.
class UiEfect : public Component {
public:
    float scaleOut_x = 1, scaleOut_y = 1, scaleOut_z = 1;  // full size (z kept for the scenes)
    float popDuration = 0.3f;

    void PauseGame();
    // Scale 0 and the grow started again; true while it runs.
    void Pop();
    bool growing() const { return growing_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Grow();
    Routine Refreeze();
    RoutineHandle grow_{};
    bool growing_ = false;
};

}  // namespace pk
