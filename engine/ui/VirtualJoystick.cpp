/*
 * Turns one finger's position on the base into a knob offset and two axis values. The first
 * pointer down owns the stick until it lifts or the component is disabled; both end in Release,
 * which centres the knob and feeds zeros.
 */
#include "engine/ui/VirtualJoystick.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"

namespace pk {

void VirtualJoystick::SetSize(float pixels) {
    if (auto* r = GetComponent<RectTransform>()) r->size = {pixels, pixels};
}

void VirtualJoystick::OnPointerDown(const PointerEventData& e) {
    if (pointer_ >= 0) return;  // a second finger on the stick is ignored
    pointer_ = e.pointerId;
    Follow(e.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointer_) Release();
}

void VirtualJoystick::Follow(Vec2 canvasPoint) {
    auto* base = GetComponent<RectTransform>();
    if (!base) return;
    const UiRect& r = base->rect();
    // A 200 by 160 base with a handleRange of 1 gives 80. The 0.01 floor keeps a zero or negative
    // range from collapsing the radius.
    float radius = std::min(r.w, r.h) * 0.5f * std::max(handleRange, 0.01f);
    if (radius <= 0) return;
    Vec2 offset = base->CanvasToLocal(canvasPoint) - r.center();
    if (offset.Length() > radius) offset = offset.Normalized() * radius;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = offset;
    Vec2 v = offset / radius;
    // With a dead zone of 0.15, a push of 0.575 reads (0.575 - 0.15) / 0.85 = 0.5. Capping the
    // dead zone at 0.99 keeps the divisor above zero.
    float mag = v.Length();
    // Past the dead zone the value starts from 0, so a small push gives a small value.
    value_ = mag <= deadZone ? Vec2{} : v.Normalized() * ((mag - deadZone) / (1 - std::min(deadZone, 0.99f)));
    value_.y = -value_.y;  // canvas y grows downwards; the axis grows upwards
    Feed();
}

// Also runs on disable with no finger down, and then still writes zeros to the axes.
void VirtualJoystick::Release() {
    pointer_ = -1;
    value_ = {};
    if (RectTransform* k = knob.Get()) k->anchoredPosition = {};
    Feed();
}

void VirtualJoystick::Feed() {
    Input& in = Input::Get();
    if (!horizontalAxis.empty()) in.SetVirtualAxis(horizontalAxis, value_.x);
    if (!verticalAxis.empty()) in.SetVirtualAxis(verticalAxis, value_.y);
}

PK_REGISTER_COMPONENT(VirtualJoystick, [](TypeBuilder<VirtualJoystick>& t) {
    t.Field("knob", &VirtualJoystick::knob);
    t.Field("horizontalAxis", &VirtualJoystick::horizontalAxis);
    t.Field("verticalAxis", &VirtualJoystick::verticalAxis);
    t.Field("deadZone", &VirtualJoystick::deadZone);
    t.Field("handleRange", &VirtualJoystick::handleRange);
    t.Field("opacity", &VirtualJoystick::opacity);
});

}  // namespace pk
