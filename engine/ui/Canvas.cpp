/*
 * Keeps the shared list of enabled canvases and works out how far each one is scaled.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace pk {

namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void Canvas::Awake() {
    if (referenceSize.x > 0 && referenceSize.y > 0) return;
    Log::Error("canvas \"" + gameObject()->name() + "\": referenceSize must be positive; using 1920 x 1080");
    referenceSize = {kWidth, kHeight};
}

// Re-enabling a canvas moves it to the end of the list.
void Canvas::OnEnable() { List().push_back(this); }
void Canvas::OnDisable() { std::erase(List(), this); }
const std::vector<Canvas*>& Canvas::Enabled() { return List(); }

float Canvas::ScaleFactor() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    // The smaller ratio keeps the whole rectangle visible: 800 x 600 gives 2.4 and 1.8, so 1.8 is
    // used.
    return std::min(kWidth / referenceSize.x, kHeight / referenceSize.y);
}

PK_REGISTER_COMPONENT(Canvas, [](TypeBuilder<Canvas>& t) {
    t.Field("referenceSize", &Canvas::referenceSize);
    t.Field("sortOrder", &Canvas::sortOrder);
});

}  // namespace pk
