#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class RectTransform;

// One level map: puts the flag on the player's current level and scrolls the map so that it
// is in view. The first map carries levels 1 to 30 (maxLevel 30), the second 31 to 60.
class MapLevelSelecting : public Component {
public:
    Ref<RectTransform> flag;
    int maxLevel = 30;
    Ref<GameObject> PanelParent;   // the level buttons in order, after two other children
    Ref<RectTransform> MyContent;  // the scrolled map

    void Start() override;
    // Places the flag and the map for the stored CurrentLevel.
    void Place();

    // The child of PanelParent that the flag marks for CurrentLevel u, or -1 when the flag
    // is hidden on this map. childCount keeps it on a button that exists.
    static int FlagChild(int u, int maxLevel, int childCount);
    // The map content's x for CurrentLevel u.
    static float ScrollX(int u, int maxLevel);
    static constexpr float kFlagRise = 50;  // canvas pixels above the button
};

}  // namespace pk
