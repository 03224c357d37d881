#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/ScreenShape.hpp"

namespace pk {

// One frame ready to draw: the draw list, its items' drawing order, and how the world is seen.
struct RenderFrame {
    DrawList list;
    std::vector<uint32_t> worldOrder;  // indices into list.world, back to front
    std::vector<uint32_t> uiOrder;     // indices into list.ui, back to front
    bool hasCamera = false;            // without a camera the world list is not drawn
    Affine worldToCanvas;
    Vec2 canvas{kCanvasWidth, kCanvasHeight};  // the size the frame was laid out at
    Color background{0, 0, 0, 1};

    // Orders both lists by (sortLayer, order, submission).
    void Sort();
    void Clear();
};

// What drawing a frame cost; benchmarks read these.
struct FrameStats {
    long frame = 0;
    int worldItems = 0, uiItems = 0;
    int drawCalls = 0;        // draw calls issued to the renderer
    int textureSwitches = 0;  // draw calls whose texture differs from the previous call's
    int vertices = 0, triangles = 0;
    int visibleRenderers = 0;
};

}  // namespace pk
