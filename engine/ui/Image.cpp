/*
 * Draws a sprite in its widget's rectangle, whole, sliced or partly filled. Submit settles the
 * size first, lets BeginItem decide whether anything is visible, and then adds the sprite's own
 * settings to the item.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>

PK_ENUM_NAMES(pk::Image::Type, {{"Simple", pk::Image::Type::Simple},
                                {"Sliced", pk::Image::Type::Sliced},
                                {"Filled", pk::Image::Type::Filled}});
PK_ENUM_NAMES(pk::Image::Fill, {{"Horizontal", pk::Image::Fill::Horizontal},
                                {"Vertical", pk::Image::Fill::Vertical},
                                {"Radial360", pk::Image::Fill::Radial360}});

namespace pk {

void Image::Submit(const UiDrawContext& ctx) {
    Vec2 size = ctx.rect.size();
    if (preserveAspect && !sprite.empty() && ctx.spriteSize && *ctx.spriteSize) {
        // Without a known, positive natural size the sprite stretches to the whole rectangle.
        if (auto natural = (*ctx.spriteSize)(sprite); natural && natural->x > 0 && natural->y > 0) {
            // The smaller ratio makes the sprite fit both ways: 100 x 50 in a 200 x 200 rectangle
            // scales by 2 to 200 x 100, and stays centred.
            float s = std::min(size.x / natural->x, size.y / natural->y);
            size = *natural * s;
        }
    }
    // An empty fill shows nothing, so it leaves before an item is added.
    if (imageType == Type::Filled && fillAmount <= 0) return;
    DrawItem* item = BeginItem(ctx, DrawItem::Kind::Sprite, ctx.rect.center());
    if (!item) return;
    item->sprite = sprite;
    item->size = size;
    item->sliced = imageType == Type::Sliced;
    if (imageType == Type::Filled) {
        item->fill = fillMethod == Fill::Horizontal ? FillMethod::Horizontal
                     : fillMethod == Fill::Vertical ? FillMethod::Vertical
                                                    : FillMethod::Radial360;
        // Amounts above 1 count as full.
        item->fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
        item->fillClockwise = fillClockwise;
    }
}

PK_REGISTER_COMPONENT(Image, [](TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("color", &Image::color);
    t.Field("imageType", &Image::imageType);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("raycastTarget", &Image::raycastTarget);
});

}  // namespace pk
