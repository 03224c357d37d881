#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/ScreenShape.hpp"

namespace pk {

// An orthographic 2D camera looking at its transform's position. The view is the world's
// canvas (ScreenOf): orthographicSize is half its height in world units (5.4 shows 100 pixels
// per unit at 1080 canvas pixels), and its width follows the screen's shape, so a wider screen
// shows more of the world at the sides. Screen coordinates here are canvas pixels (1080 high,
// origin top-left, y down), the same space the UI lays out in.
class Camera : public Component {
public:
    float orthographicSize = 5.4f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Set by the camera shake; added to what is drawn (and to visibility), not to the helpers.
    Vec2 shakeOffset;
    float shakeRotation = 0;  // degrees

    // The engine's first enabled camera tagged "MainCamera", else its first enabled camera;
    // may be null. Without an engine: the current engine's.
    static Camera* main(Engine& engine);
    static Camera* main();
    // The engine's enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& enabledCameras(Engine& engine);

    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    // The half width at the reference 16:9 shape, which level bounds were made for.
    float referenceHalfWidth() const { return orthographicSize * (kCanvasWidth / kCanvasHeight); }
    // The canvas the view fills, in pixels.
    Vec2 canvasSize() const;
    Vec2 center() const;  // the transform's position (no shake)

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // 0..1 across the view, origin bottom-left.
    Vec2 WorldToViewport(Vec2 world) const;
    Vec2 ViewportToWorld(Vec2 viewport) const;
    // World to canvas pixels, optionally with the shake applied.
    Affine WorldToCanvas(bool withShake) const;
    // What the camera shows, in world units (the box around the turned view while shaking).
    Bounds2D ViewBounds(bool withShake = true) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    void Unlist();
    bool listed_ = false;  // in its engine's list of enabled cameras
};

}  // namespace pk
