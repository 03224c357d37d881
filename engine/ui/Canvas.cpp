/*
 * Keeps each engine's list of enabled canvases and derives the scale and layout size of a canvas
 * from the current screen.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/ScreenShape.hpp"

namespace pk {

namespace {
// One world's enabled canvases, kept in its Engine::parts().
struct Listed {
    std::vector<Canvas*> canvases;
};
std::vector<Canvas*>& ListOf(Engine& engine) { return engine.parts().Get<Listed>().canvases; }
}  // namespace

void Canvas::Awake() {
    if (referenceSize.x > 0 && referenceSize.y > 0) return;
    Log::Error("canvas \"" + gameObject()->name() + "\": referenceSize must be positive; using 1920 x 1080");
    referenceSize = {kWidth, kHeight};
}

void Canvas::OnEnable() { ListOf(engine()).push_back(this); }
// The list holds plain pointers, so a canvas must leave it when disabled.
void Canvas::OnDisable() { std::erase(ListOf(engine()), this); }
const std::vector<Canvas*>& Canvas::Enabled(Engine& engine) { return ListOf(engine); }

// The smaller ratio makes the whole reference fit. A 1440 x 1080 screen with a 1920 x 1080
// reference gives 0.75, and LayoutSize is then 1920 x 1440.
float Canvas::ScaleFactor() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    Vec2 screen = ScreenOf(engine()).canvas;
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

Vec2 Canvas::LayoutSize() const { return ScreenOf(engine()).canvas / ScaleFactor(); }

PK_REGISTER_COMPONENT(Canvas, [](TypeBuilder<Canvas>& t) {
    t.Field("referenceSize", &Canvas::referenceSize);
    t.Field("sortOrder", &Canvas::sortOrder);
});

}  // namespace pk
