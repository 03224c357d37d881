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
    const SafeInsets& safe = ScreenOf(engine()).safe;
    auto edge = [&](float pixels) { return std::max(pixels / scale, margin); };
    float l = edge(safe.left), r = edge(safe.right), t = edge(safe.top), b = edge(safe.bottom);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->size = {-(l + r), -(t + b)};
    rt->anchoredPosition = {(l - r) * 0.5f, (t - b) * 0.5f};
}

}  // namespace pk
