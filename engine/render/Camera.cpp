/*
 * Keeps each engine's list of enabled cameras and converts between world units, canvas pixels and
 * the 0..1 viewport. OnEnable adds a camera to the list; OnDisable and the destructor both take it
 * out through Unlist, where listed_ makes a repeat do nothing. The point helpers and ViewBounds
 * build on WorldToCanvas or its inverse, so a change to that mapping reaches them together.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Letterbox.hpp"

namespace pk {
namespace {
// One world's enabled cameras, kept in its Engine::parts().
struct Listed {
    std::vector<Camera*> cameras;
};
std::vector<Camera*>& ListOf(Engine& engine) { return engine.parts().Get<Listed>().cameras; }
}  // namespace

const std::vector<Camera*>& Camera::enabledCameras(Engine& engine) { return ListOf(engine); }

Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    // The list is in enabling order, so the first usable camera is the fallback, while a tagged
    // one further on still wins.
    for (Camera* c : ListOf(engine)) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::main() { return Engine::HasCurrent() ? main(Engine::Current()) : nullptr; }

void Camera::OnEnable() {
    if (listed_) return;
    ListOf(engine()).push_back(this);
    listed_ = true;
}

void Camera::OnDisable() { Unlist(); }
Camera::~Camera() { Unlist(); }

void Camera::Unlist() {
    // Returns before engine() is asked for, so destroying a camera that is not listed touches no
    // list.
    if (!listed_) return;
    std::erase(ListOf(engine()), this);
    listed_ = false;
}

Vec2 Camera::center() const { return transform()->position(); }

Vec2 Camera::canvasSize() const { return ScreenOf(engine()).canvas; }

float Camera::aspect() const {
    Vec2 c = canvasSize();
    return c.x / c.y;
}

Affine Camera::WorldToCanvas(bool withShake) const {
    const Vec2 canvas = canvasSize();
    // With a 1920 x 1080 canvas and orthographicSize 5.4 this is 540 / 5.4 = 100, so a point one
    // unit above the centre lands at (960, 440). The floor keeps a zero or negative size from
    // dividing by zero or turning the view over.
    float ppu = (canvas.y * 0.5f) / std::max(orthographicSize, 1e-4f);
    Vec2 c = center() + (withShake ? shakeOffset : Vec2{});
    float rot = withShake ? shakeRotation : 0.0f;
    // canvas = centre + flipY * scale * rotate(-rot) * (world - c)
    Affine toView = Affine::TRS({}, -rot, {1, 1}) * Affine::TRS(-c, 0, {1, 1});
    Affine toCanvas{ppu, 0, 0, -ppu, canvas.x * 0.5f, canvas.y * 0.5f};
    return toCanvas * toView;
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToCanvas(false).Apply(world); }
Vec2 Camera::ScreenToWorld(Vec2 screen) const { return WorldToCanvas(false).Inverse().Apply(screen); }

Vec2 Camera::WorldToViewport(Vec2 world) const {
    Vec2 s = WorldToScreen(world), canvas = canvasSize();
    return {s.x / canvas.x, 1 - s.y / canvas.y};
}

Vec2 Camera::ViewportToWorld(Vec2 v) const {
    Vec2 canvas = canvasSize();
    return ScreenToWorld({v.x * canvas.x, (1 - v.y) * canvas.y});
}

Bounds2D Camera::ViewBounds(bool withShake) const {
    Affine toWorld = WorldToCanvas(withShake).Inverse();
    Bounds2D b;
    b.AddTransformedRect(toWorld, {0, 0}, canvasSize());
    return b;
}

PK_REGISTER_COMPONENT(Camera, [](TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
});

}  // namespace pk
