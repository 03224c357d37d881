/*
 * Setters that dress one slot of the progress bar; each looks up its widget first and does nothing
 * when the reference is empty.
 */
#include "game/panels/ItemLevel.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ItemLevel, [](TypeBuilder<ItemLevel>& t) {
    t.Field("iconLevel", &ItemLevel::iconLevel)
        .Field("BGLevel", &ItemLevel::BGLevel)
        .Field("numberLevel", &ItemLevel::numberLevel);
});

void ItemLevel::SetSizeIcon(float width, float height, const std::string& picture) {
    Image* icon = iconLevel.Get();
    if (!icon) return;
    // Without a RectTransform only the sizing is skipped; the picture is still set.
    if (auto* rt = icon->GetComponent<RectTransform>()) rt->size = {width, height};
    icon->sprite = picture;
}

void ItemLevel::SetBackGroundLevel(const std::string& picture) {
    if (Image* bg = BGLevel.Get()) bg->sprite = picture;
}

void ItemLevel::SetNumber(int levelNumber) {
    // Shown numbers start at 1, so 0 blanks the label of a slot that holds no level.
    if (Label* l = numberLevel.Get()) l->SetText(levelNumber > 0 ? std::to_string(levelNumber) : "");
}

void ItemLevel::SetReached(bool reached) {
    // White undoes an earlier fade, so the call works in both directions.
    if (Image* icon = iconLevel.Get()) icon->color = reached ? Color::White() : Color{0.55f, 0.58f, 0.64f, 0.75f};
}

}  // namespace pk
