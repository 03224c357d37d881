#pragma once
#include "engine/core/Math.hpp"
#include "engine/render/ScreenShape.hpp"

namespace pk {

// Where the canvas lands in a window of w x h pixels: scaled to fit, whole pixels, centred.
// A canvas made for the window's shape (CanvasSizeFor) fills it; bars remain only for
// screens narrower than 4:3 or wider than 21:9.
struct LetterboxRect {
    int x = 0, y = 0, w = 0, h = 0;
    float scale = 0;  // window pixels per canvas pixel
};
LetterboxRect ComputeLetterbox(int windowW, int windowH, Vec2 canvas = {kCanvasWidth, kCanvasHeight});

struct CanvasPoint {
    Vec2 pos;               // canvas pixels, origin top-left, y down (outside the canvas in the bars)
    bool inCanvas = false;  // false in the bars or when the window has no area
};
// Maps a window pixel (as mouse and touch events report it) to the canvas.
CanvasPoint WindowToCanvas(float x, float y, int windowW, int windowH, Vec2 canvas = {kCanvasWidth, kCanvasHeight});
// The inverse: a canvas point to window pixels.
Vec2 CanvasToWindow(Vec2 point, int windowW, int windowH, Vec2 canvas = {kCanvasWidth, kCanvasHeight});

}  // namespace pk
