#pragma once
#include <functional>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// One level button of a level map: shows its number, is locked until the player has reached
// that level, and starts the level's scene (build index level + 2).
class SelectLevel : public Component {
public:
    Ref<GameObject> lockObj;
    Ref<Label> lvText;
    int level = 1;  // 1-based, as shown
    Ref<GameObject> star1, star2, star3;

    // The home screen's intro, shown instead of a level to a player who has not seen it;
    // one per run, set by the home screen (none: the level starts at once).
    struct IntroHook {
        std::function<void()> play;
    };
    static inline int getLevel = 0;  // the last button shown, for the home screen

    void Init(int levelIndex);
    void OnEnable() override;
    void OnClick();
    bool IsLocked() const;
};

}  // namespace pk
