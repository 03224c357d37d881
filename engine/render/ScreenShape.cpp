#include "engine/render/ScreenShape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"

namespace pk {

Vec2 CanvasSizeFor(int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return {kCanvasWidth, kCanvasHeight};
    float width = kCanvasHeight * static_cast<float>(screenW) / static_cast<float>(screenH);
    // Whole canvas pixels, so a screen of the reference shape gets exactly the reference.
    width = std::round(std::clamp(width, kMinCanvasWidth, kMaxCanvasWidth));
    return {width, kCanvasHeight};
}

ScreenShape& ScreenOf(Engine& engine) { return engine.parts().Get<ScreenShape>(); }

}  // namespace pk
