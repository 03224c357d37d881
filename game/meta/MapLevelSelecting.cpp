#include "game/meta/MapLevelSelecting.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameData.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MapLevelSelecting, [](TypeBuilder<MapLevelSelecting>& t) {
    t.Field("flag", &MapLevelSelecting::flag)
        .Field("maxLevel", &MapLevelSelecting::maxLevel)
        .Field("PanelParent", &MapLevelSelecting::PanelParent)
        .Field("MyContent", &MapLevelSelecting::MyContent);
});

namespace {
constexpr int kFirstButton = 2;  // PanelParent's children before the level buttons
constexpr int kFirstMapLevels = 30;
}  // namespace

int MapLevelSelecting::FlagChild(int u, int maxLevel, int childCount) {
    if (maxLevel < u) return -1;
    const bool second = maxLevel > kFirstMapLevels;
    if (second && u < kFirstMapLevels) return -1;
    // On the second map CurrentLevel 30 is its first level (31), child 2.
    int b = second ? kFirstMapLevels : 0;
    int child = u - b + kFirstButton;
    // The last level of a map (CurrentLevel 30 or 60: the player is past it) keeps the flag
    // on the map's last button rather than on a child that does not exist.
    int last = childCount - 1;
    if (last < kFirstButton) return -1;
    return std::clamp(child, kFirstButton, last);
}

float MapLevelSelecting::ScrollX(int u, int maxLevel) {
    if (maxLevel == kFirstMapLevels) {
        if (u <= 10) return 781;
        if (u <= 22) return 1700.0f - 100.0f * static_cast<float>(u);
        return -781;
    }
    if (u <= 40) return 806;
    if (u <= 51) return 4521.0f - 100.0f * static_cast<float>(u);
    return -806;
}

void MapLevelSelecting::Start() { Place(); }

void MapLevelSelecting::Place() {
    const int u = GameData::CurrentLevel();
    Log::Debug("map " + std::to_string(maxLevel) + ": CurrentLevel " + std::to_string(u));
    RectTransform* f = flag.Get();
    if (f) f->gameObject()->SetActive(false);
    GameObject* parent = PanelParent.Get();
    const auto& children = parent ? parent->transform()->children() : std::vector<Transform*>{};
    int child = FlagChild(u, maxLevel, static_cast<int>(children.size()));
    if (f && child >= 0) {
        if (auto* button = children[static_cast<size_t>(child)]->gameObject()->GetComponent<RectTransform>()) {
            f->anchoredPosition = button->anchoredPosition + Vec2{0, -kFlagRise};  // y grows downwards
            f->gameObject()->SetActive(true);
            Log::Debug("map flag at x " + std::to_string(f->anchoredPosition.x));
        }
    }
    if (RectTransform* content = MyContent.Get()) content->anchoredPosition.x = ScrollX(u, maxLevel);
}

}  // namespace pk
