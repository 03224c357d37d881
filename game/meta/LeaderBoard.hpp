#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;
class RectTransform;

// The leaderboard panel on the desktop: the player's own best winning time of every level of
// the catalogue, one row per level, filled each time the panel opens.
class LeaderBoard : public Component {
public:
    Ref<GameObject> rowTemplate;  // inactive; children "Level" and "Time" (labels), "Best" (optional)
    Ref<RectTransform> list;      // where the rows go, one below the other
    float rowHeight = 84;
    Ref<Label> summary;  // optional: how many levels have a time

    void OnEnable() override;
    // "1:05.3" for 65.3 seconds, "--:--" for none.
    static std::string FormatTime(float seconds);

private:
    void Fill();
};

}  // namespace pk
