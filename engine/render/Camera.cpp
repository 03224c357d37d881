/*
 * Keeps one process-wide list of enabled cameras and converts between world units and canvas
 * pixels. Cameras enter the list in OnEnable and leave it in OnDisable or on destruction, and
 * main() picks from it. The conversions go through WorldToCanvas or its inverse, so the mapping is
 * defined in one place. The helpers pass no shake, while ViewBounds takes it as an argument.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Letterbox.hpp"

namespace pk {
namespace {
std::vector<Camera*>& Listed() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

const std::vector<Camera*>& Camera::enabledCameras() { return Listed(); }

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine* current = &Engine::Current();
    Camera* first = nullptr;
    // The list can hold cameras of several engines, so those not of the current one are skipped. A
    // tagged camera wins wherever it stands in the list.
    for (Camera* c : Listed()) {
        if (&c->engine() != current || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    auto& l = Listed();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::OnDisable() { Unlist(); }
// Covers a camera destroyed while still listed; unlisting twice does no harm.
Camera::~Camera() { Unlist(); }

void Camera::Unlist() {
    auto& l = Listed();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Vec2 Camera::center() const { return transform()->position(); }

Affine Camera::WorldToCanvas(bool withShake) const {
    // With orthographicSize 10.8 this is 540 / 10.8 = 50 pixels per unit, so a point 2 right and 1
    // above the centre lands on canvas (1060, 490). The floor of 1e-4 avoids dividing by zero.
    float ppu = (kCanvasHeight * 0.5f) / std::max(orthographicSize, 1e-4f);
    Vec2 c = center() + (withShake ? shakeOffset : Vec2{});
    float rot = withShake ? shakeRotation : 0.0f;
    // canvas = centre + flipY * scale * rotate(-rot) * (world - c)
    Affine toView = Affine::TRS({}, -rot, {1, 1}) * Affine::TRS(-c, 0, {1, 1});
    Affine toCanvas{ppu, 0, 0, -ppu, kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
    return toCanvas * toView;
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToCanvas(false).Apply(world); }
Vec2 Camera::ScreenToWorld(Vec2 screen) const { return WorldToCanvas(false).Inverse().Apply(screen); }

Vec2 Camera::WorldToViewport(Vec2 world) const {
    Vec2 s = WorldToScreen(world);
    return {s.x / kCanvasWidth, 1 - s.y / kCanvasHeight};
}

Vec2 Camera::ViewportToWorld(Vec2 v) const { return ScreenToWorld({v.x * kCanvasWidth, (1 - v.y) * kCanvasHeight}); }

Bounds2D Camera::ViewBounds(bool withShake) const {
    Affine toWorld = WorldToCanvas(withShake).Inverse();
    Bounds2D b;
    b.AddTransformedRect(toWorld, {0, 0}, {kCanvasWidth, kCanvasHeight});
    return b;
}

PK_REGISTER_COMPONENT(Camera, [](TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
});

}  // namespace pk
