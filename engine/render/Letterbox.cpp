/*
 * Fits the canvas into a window and maps points both ways, with both mappings starting from the
 * same centred rectangle.
 */
#include "engine/render/Letterbox.hpp"

#include <cmath>

namespace pk {

LetterboxRect ComputeLetterbox(int windowW, int windowH) {
    LetterboxRect r;
    if (windowW <= 0 || windowH <= 0) return r;
    // The tighter side sets the scale: 1600 x 1200 gives min(0.833, 1.111), so a 1600 x 900
    // picture at y = 150.
    float scale = std::min(windowW / kCanvasWidth, windowH / kCanvasHeight);
    // Round the side that fits exactly to the window so no one-pixel bar appears there.
    r.w = std::min(windowW, static_cast<int>(std::lround(kCanvasWidth * scale)));
    r.h = std::min(windowH, static_cast<int>(std::lround(kCanvasHeight * scale)));
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    r.scale = scale;
    return r;
}

CanvasPoint WindowToCanvas(float x, float y, int windowW, int windowH) {
    LetterboxRect r = ComputeLetterbox(windowW, windowH);
    CanvasPoint p;
    if (r.w <= 0 || r.h <= 0) return p;
    // Divides by the rounded size rather than the scale, so the picture's edges land exactly on
    // the canvas's.
    p.pos = {(x - r.x) * kCanvasWidth / r.w, (y - r.y) * kCanvasHeight / r.h};
    p.inCanvas = p.pos.x >= 0 && p.pos.x < kCanvasWidth && p.pos.y >= 0 && p.pos.y < kCanvasHeight;
    return p;
}

Vec2 CanvasToWindow(Vec2 canvas, int windowW, int windowH) {
    LetterboxRect r = ComputeLetterbox(windowW, windowH);
    return {r.x + canvas.x * r.w / kCanvasWidth, r.y + canvas.y * r.h / kCanvasHeight};
}

}  // namespace pk
