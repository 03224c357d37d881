/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and the handle.
 * Pointer input is turned into a fraction of the track and key moves into steps; both end in a
 * value change that is clamped before it is compared and reported. Layout clamps the value again
 * and places the anchors from it.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

PK_ENUM_NAMES(pk::Slider::Direction, {{"LeftToRight", pk::Slider::Direction::LeftToRight},
                                      {"RightToLeft", pk::Slider::Direction::RightToLeft},
                                      {"TopToBottom", pk::Slider::Direction::TopToBottom},
                                      {"BottomToTop", pk::Slider::Direction::BottomToTop}});

namespace pk {

float Slider::Clamped(float v) const {
    // The bounds may be given in either order; std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Also works with swapped bounds: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. Equal
// bounds give 0 and avoid a division by zero.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping, so dragging on past an end sends no further events.
    if (v == value) return;
    value = v;
    // Moves the fill and handle anchors before listeners run, so these already match the new
    // value.
    BeforeChildLayout();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::BeforeChildLayout() {
    // A value or range written straight to the fields is brought into line here, without an event.
    value = Clamped(value);
    float n = normalizedValue();
    // Where the value sits in anchor space (0 = left or top, as y grows downwards).
    float along = reversed() ? 1 - n : n;
    // Only the anchors along the slider's axis are written. When reversed, a fraction of 0.25
    // fills from 0.75 to 1.
    if (RectTransform* f = fillRect.Get()) {
        if (horizontal()) {
            f->anchorMin.x = reversed() ? along : 0;
            f->anchorMax.x = reversed() ? 1 : along;
        } else {
            f->anchorMin.y = reversed() ? along : 0;
            f->anchorMax.y = reversed() ? 1 : along;
        }
    }
    if (RectTransform* h = handleRect.Get()) {
        if (horizontal())
            h->anchorMin.x = h->anchorMax.x = along;
        else
            h->anchorMin.y = h->anchorMax.y = along;
    }
}

void Slider::FollowPointer(Vec2 canvasPoint) {
    // The area the handle (else the fill) moves in, else the slider itself.
    RectTransform* area = nullptr;
    // The handle comes first in the list, so its parent is preferred over the fill's.
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
        if (r && !area && r->transform()->parent())
            area = r->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vec2 p = area->CanvasToLocal(canvasPoint);
    const UiRect& r = area->rect();
    // The rectangle is relative to the pivot: with x = -100 and a width of 200, a pointer at 50
    // gives 0.75. An area without extent gives 0.
    float t = horizontal() ? (r.w > 0 ? (p.x - r.x) / r.w : 0) : (r.h > 0 ? (p.y - r.y) / r.h : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    // Undoes the 1 - n of BeforeChildLayout, so the handle lands under the pointer.
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base call sets the pressed state; the value then jumps to the pointer without waiting
    // for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

bool Slider::OnMove(Vec2 dir) {
    // dir.y > 0 is up; the value grows towards the far end of the direction.
    float along = horizontal() ? (reversed() ? -dir.x : dir.x) : (reversed() ? dir.y : -dir.y);
    // A move across the slider's axis is refused, so the selection can go on to another widget.
    if (along == 0 || !IsInteractable()) return false;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (along > 0 ? step : -step));
    // Reported as used even when the value is already at its end, so the selection stays on the
    // slider.
    return true;
}

PK_REGISTER_COMPONENT(Slider, [](TypeBuilder<Slider>& t) {
    SelectableFields(t);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
});

}  // namespace pk
