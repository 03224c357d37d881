/*
 * Publishes the height a banner widget covers as the screen's bannerHeight on each update, and
 * sets it back to 0 when the strip is disabled.
 */
#include "engine/ui/BannerStrip.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/ScreenShape.hpp"
#include "engine/ui/RectTransform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(BannerStrip, [](TypeBuilder<BannerStrip>& t) {
    t.RequireComponent<RectTransform>("the strip is the rectangle the banner covers");
});

// From its last layout: everything below its top edge is the banner's.
void BannerStrip::Update() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    ScreenShape& screen = ScreenOf(engine());
    UiRect box = rt->CanvasBounds();
    // On a canvas 1080 high, a top edge at 980 gives 100; an empty box reserves nothing.
    screen.bannerHeight = box.h > 0 ? std::clamp(screen.canvas.y - box.y, 0.0f, screen.canvas.y) : 0.0f;
}

void BannerStrip::OnDisable() { ScreenOf(engine()).bannerHeight = 0; }

}  // namespace pk
