/*
 * Works out a graphic's final colour and starts its draw item, which the caller gets back to
 * complete.
 */
#include "engine/ui/Graphic.hpp"

namespace pk {

Color Graphic::DrawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * shownAlpha_};
}

DrawItem* Graphic::BeginItem(const UiDrawContext& ctx, DrawItem::Kind kind, Vec2 center) const {
    Color c = DrawColor();
    c.a *= ctx.alpha;
    // Both tests come before AddUi, so a nullptr result leaves the list untouched.
    if (!ctx.list || c.a <= 0.001f) return nullptr;
    if (ctx.clipped && (ctx.clip.w <= 0 || ctx.clip.h <= 0)) return nullptr;
    DrawItem& item = ctx.list->AddUi();
    item.kind = kind;
    item.sortLayer = ctx.sortLayer;
    item.color = c;
    // The centre is in the widget's local space, so it is applied before localToCanvas.
    item.transform = ctx.localToCanvas * Affine::TRS(center, 0, {1, 1});
    if (ctx.clipped) {
        item.clipX = ctx.clip.x;
        item.clipY = ctx.clip.y;
        item.clipW = ctx.clip.w;
        item.clipH = ctx.clip.h;
    }
    return &item;
}

}  // namespace pk
