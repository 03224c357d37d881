#pragma once
#include <functional>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// One level button of a level map: shows its number, is locked until the player has reached
// that level, and starts the level through the home screen (build index level + 2). A level
// the game does not have yet shows comingObj and starts nothing.
class SelectLevel : public Component {
public:
    Ref<GameObject> lockObj;
    Ref<Label> lvText;
    int level = 1;  // 1-based, as shown
    Ref<GameObject> star1, star2, star3;
    Ref<GameObject> currentObj;  // optional: marks the player's current level
    Ref<GameObject> comingObj;   // optional: marks a level still to come

    // The home screen's intro, shown instead of the chosen level to a player who has not
    // seen it; it starts that level when skipped. One per run, set by the home screen; true
    // when it showed the intro (none, or a home screen that is gone: the level starts at once).
    struct IntroHook {
        std::function<bool(int level)> play;
    };
    static inline int getLevel = 0;  // the last button shown, for the home screen

    void Init(int levelIndex);
    void OnEnable() override;
    void OnClick();
    bool IsLocked() const;
    // Shows the number, the lock and the markers for the stored progress.
    void Refresh();
};

}  // namespace pk
