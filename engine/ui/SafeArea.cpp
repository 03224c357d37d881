/*
 * Turns the screen's safe insets into anchors, offset and size on the object's own RectTransform.
 * Insets are divided by the scale of the nearest Canvas above, which is looked up once and then
 * kept. The result either stretches with the parent less the insets, or is a fixed box scaled down
 * to fit.
 */
#include "engine/ui/SafeArea.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/ScreenShape.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SafeArea, [](TypeBuilder<SafeArea>& t) {
    t.Field("margin", &SafeArea::margin);
    t.Field("clearOfBanner", &SafeArea::clearOfBanner);
    t.Field("fit", &SafeArea::fit);
    t.Field("designSize", &SafeArea::designSize);
    t.RequireComponent<RectTransform>("the safe area is a rectangle the layout places");
});

void SafeArea::BeforeChildLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (!canvas_)
        for (Transform* t = transform()->parent(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
                canvas_ = Ref<Canvas>(c);
                break;
            }
    const float scale = canvas_ ? canvas_->ScaleFactor() : 1.0f;
    const ScreenShape& screen = ScreenOf(engine());
    const SafeInsets& safe = screen.safe;
    // At canvas scale 1.5 an inset of 60 becomes 40, or 50 when margin is 50.
    auto edge = [&](float pixels) { return std::max(pixels / scale, margin); };
    float l = edge(safe.left), r = edge(safe.right), t = edge(safe.top);
    // The larger of banner and bottom inset counts, not their sum.
    float b = edge(clearOfBanner ? std::max(safe.bottom, screen.bannerHeight) : safe.bottom);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // With l = 40 and r = 0 the centre moves 20 right and the stretched width drops by 40, so only
    // the left edge moves.
    rt->anchoredPosition = {(l - r) * 0.5f, (t - b) * 0.5f};
    if (!fit) {
        rt->size = {-(l + r), -(t + b)};
        return;
    }
    // The box keeps its design size and shrinks (never grows) into what the safe area leaves.
    const Vec2 room = screen.canvas / scale - Vec2{l + r, t + b};
    float k = 1;
    // Room of 1440 x 1080 for a 1920 x 1080 box gives 0.75; the lower bound keeps the scale
    // positive when the insets leave no room.
    if (designSize.x > 0 && designSize.y > 0)
        k = std::clamp(std::min(room.x / designSize.x, room.y / designSize.y), 0.05f, 1.0f);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->size = designSize;
    transform()->SetLocalScale({k, k});
}

}  // namespace pk
