#pragma once
#include "engine/core/Math.hpp"

namespace pk {

// The reference canvas every frame is laid out on; windows show it scaled, keeping its aspect,
// with black bars on the sides that do not fit.
constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;

// Where the canvas lands in a window of w x h pixels: whole pixels, centred.
struct LetterboxRect {
    int x = 0, y = 0, w = 0, h = 0;
    float scale = 0;  // window pixels per canvas pixel
};
LetterboxRect ComputeLetterbox(int windowW, int windowH);

struct CanvasPoint {
    Vec2 pos;               // canvas pixels, origin top-left, y down (outside 0..1920 in the bars)
    bool inCanvas = false;  // false in the bars or when the window has no area
};
// Maps a window pixel (as mouse and touch events report it) to the canvas.
CanvasPoint WindowToCanvas(float x, float y, int windowW, int windowH);
// The inverse: a canvas point to window pixels.
Vec2 CanvasToWindow(Vec2 canvas, int windowW, int windowH);

}  // namespace pk
