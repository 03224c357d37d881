#pragma once
#include "engine/core/Math.hpp"

namespace pk {

class Engine;

// The canvas every frame is laid out on is always 1080 pixels high and as wide as the
// screen's shape asks, from 4:3 (1440) to 21:9 (2520): a wider screen shows more world at the
// sides and its UI reaches its edges, a narrower one less; only screens outside that range
// get bars. 1920 x 1080 (16:9) is the reference the content was made for.
constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;
constexpr float kMinCanvasWidth = 1440;  // 4:3
constexpr float kMaxCanvasWidth = 2520;  // 21:9

// The canvas for a screen (window, display, headless output) of w x h pixels.
Vec2 CanvasSizeFor(int screenW, int screenH);

// Edges of the screen that the system draws over or cuts away (a notch, rounded corners, a
// gesture bar), in canvas pixels from each side.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// One world's screen: the canvas size and the safe area in it. The render system keeps it in
// step with its output; cameras and canvases read it.
struct ScreenShape {
    Vec2 canvas{kCanvasWidth, kCanvasHeight};
    SafeInsets safe;
    // Canvas pixels at the bottom an advert banner covers while one is shown (BannerStrip).
    float bannerHeight = 0;
};

// The world's screen, kept in its Engine::parts() (the reference 1920 x 1080 until a render
// system sets it).
ScreenShape& ScreenOf(Engine& engine);

}  // namespace pk
