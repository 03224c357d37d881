/*
 * Fits a canvas into a window at one scale, centres it, and converts points both ways through that
 * same rectangle.
 */
#include "engine/render/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

LetterboxRect ComputeLetterbox(int windowW, int windowH, Vec2 canvas) {
    LetterboxRect r;
    if (windowW <= 0 || windowH <= 0 || canvas.x <= 0 || canvas.y <= 0) return r;
    // The tighter side decides: a 1920 x 1080 canvas in a 1920 x 1200 window gets scale 1 and bars
    // of 60 pixels above and below.
    float scale = std::min(windowW / canvas.x, windowH / canvas.y);
    // Round the side that fits exactly to the window so no one-pixel bar appears there.
    r.w = std::min(windowW, static_cast<int>(std::lround(canvas.x * scale)));
    r.h = std::min(windowH, static_cast<int>(std::lround(canvas.y * scale)));
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    r.scale = scale;
    return r;
}

CanvasPoint WindowToCanvas(float x, float y, int windowW, int windowH, Vec2 canvas) {
    LetterboxRect r = ComputeLetterbox(windowW, windowH, canvas);
    CanvasPoint p;
    if (r.w <= 0 || r.h <= 0) return p;
    // Divides by the rounded size rather than the scale, so the rectangle's edges map exactly to
    // the canvas edges.
    p.pos = {(x - r.x) * canvas.x / r.w, (y - r.y) * canvas.y / r.h};
    p.inCanvas = p.pos.x >= 0 && p.pos.x < canvas.x && p.pos.y >= 0 && p.pos.y < canvas.y;
    return p;
}

Vec2 CanvasToWindow(Vec2 point, int windowW, int windowH, Vec2 canvas) {
    LetterboxRect r = ComputeLetterbox(windowW, windowH, canvas);
    return {r.x + point.x * r.w / canvas.x, r.y + point.y * r.h / canvas.y};
}

}  // namespace pk
