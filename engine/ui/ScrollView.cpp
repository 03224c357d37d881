/*
 * Scrolls by changing the content's anchoredPosition; the content's next layout turns that into a
 * visible move. Dragging, the wheel, the glide and SetNormalizedPosition all go through
 * MoveContentTo, which applies the axis switches and the bounds and reports real changes. A drag
 * also measures the pointer's speed, and once it ends Update carries the content on with that
 * speed until it fades or meets an end. Geometry is worked out in the viewport's local space, so
 * the viewport must have been laid out.
 */
#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"

namespace pk {

RectTransform* ScrollView::viewportRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

UiRect ScrollView::ContentRectAt(Vec2 anchored) const {
    RectTransform* c = content.Get();
    RectTransform* v = viewportRect();
    if (!c || !v) return {};
    // Borrows the field to let PivotIn work out a hypothetical position, and puts it back before
    // returning; neither call in between changes the content.
    Vec2 keep = c->anchoredPosition;
    c->anchoredPosition = anchored;
    Vec2 pivotAt = c->PivotIn(v->rect());
    Vec2 size = c->SizeIn(v->rect());
    c->anchoredPosition = keep;
    return {pivotAt.x - c->pivot.x * size.x, pivotAt.y - c->pivot.y * size.y, size.x, size.y};
}

Vec2 ScrollView::Clamp(Vec2 anchored) const {
    RectTransform* v = viewportRect();
    if (!v) return anchored;
    UiRect view = v->rect();
    UiRect r = ContentRectAt(anchored);
    // Returns the correction to add. With a view from 0 to 100 and content 300 long, a start at 20
    // gives -20, and a start at -250, which ends at 50, gives +50.
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content smaller than the view sits at its start; larger content covers it.
        if (cSize <= vSize) return vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);
        return 0.0f;
    };
    return {anchored.x + axis(r.x, r.w, view.x, view.w), anchored.y + axis(r.y, r.h, view.y, view.h)};
}

void ScrollView::MoveContentTo(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A switched-off axis keeps its present position, though the clamp below can still correct it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    p = Clamp(p);
    // Compared after clamping, so pushing against an end raises no event.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewportRect();
    if (!c || !v) return {};
    UiRect view = v->rect();
    UiRect r = ContentRectAt(c->anchoredPosition);
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // View 100, content 300 and content start -50 give 50 / 200 = 0.25. Content that fits
        // reads as 0, which also avoids dividing by zero.
        return cSize > vSize ? std::clamp((vMin - cMin) / (cSize - vSize), 0.0f, 1.0f) : 0.0f;
    };
    return {axis(r.x, r.w, view.x, view.w), axis(r.y, r.h, view.y, view.h)};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.Get();
    RectTransform* v = viewportRect();
    if (!c || !v) return;
    UiRect view = v->rect();
    UiRect r = ContentRectAt(c->anchoredPosition);
    Vec2 target = c->anchoredPosition;
    // The inverse of normalizedPosition: with view 100 and content 300, n.x = 0.5 wants the
    // content to start at -100, so from -50 the target moves by -50.
    if (r.w > view.w) target.x += (view.x - n.x * (r.w - view.w)) - r.x;
    if (r.h > view.h) target.y += (view.y - n.y * (r.h - view.h)) - r.y;
    // Otherwise a glide in progress would carry the content away from the position just set.
    velocity_ = {};
    MoveContentTo(target);
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = viewportRect();
    if (!c || !v) return;
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so the content keeps under it past the threshold.
    dragStartPointer_ = v->CanvasToLocal(e.pressPosition);
    dragStartContent_ = c->anchoredPosition;
    // Speed is measured from the present position, not the press, so the distance covered before
    // the drag began does not count as a sudden jump.
    lastPointer_ = v->CanvasToLocal(e.position);
    lastDragTime_ = Time::unscaledTime();
}

void ScrollView::OnDrag(const PointerEventData& e) {
    RectTransform* v = viewportRect();
    if (!dragging_ || !v) return;
    Vec2 p = v->CanvasToLocal(e.position);
    // Measured from the start of the drag rather than added up step by step: after a pull past an
    // end, the content stays put until the finger has come back the same distance.
    MoveContentTo(dragStartContent_ + (p - dragStartPointer_));
    double now = Time::unscaledTime();
    float dt = static_cast<float>(now - lastDragTime_);
    // Events too close in time are left for the next sample, since dividing by a tiny dt would
    // give wild speeds. The blend weight grows with the gap: 0.02 s gives the new sample 20 %, and
    // from 0.1 s it replaces the old speed.
    if (dt > 1e-4f) {
        // Smoothed, so one jittery sample does not fling the list.
        velocity_ = Vec2::Lerp(velocity_, (p - lastPointer_) / dt, std::min(1.0f, dt * 10));
        lastPointer_ = p;
        lastDragTime_ = now;
    }
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    // With inertia the speed is kept, and Update takes over from here.
    if (!inertia) velocity_ = {};
}

void ScrollView::OnScroll(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    velocity_ = {};
    // The wheel drives a single axis; vertical wins when both are on.
    Vec2 step = vertical ? Vec2{0, e.scroll * scrollSensitivity} : Vec2{e.scroll * scrollSensitivity, 0};
    MoveContentTo(c->anchoredPosition + step);
}

void ScrollView::Update() {
    RectTransform* c = content.Get();
    // Below one pixel per second the glide counts as finished. During a drag the speed must
    // survive, as OnDrag is still measuring it.
    if (dragging_ || !c || velocity_.SqrLength() < 1) {
        if (!dragging_) velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    Vec2 want = c->anchoredPosition + velocity_ * dt;
    Vec2 before = c->anchoredPosition;
    MoveContentTo(want);
    // Comparing the real move with the one asked for shows which axis was held back by the clamp
    // or by its switch.
    Vec2 moved = c->anchoredPosition - before;
    // A glide that ran into an end stops on that axis.
    if (std::fabs(moved.x - velocity_.x * dt) > 0.01f) velocity_.x = 0;
    if (std::fabs(moved.y - velocity_.y * dt) > 0.01f) velocity_.y = 0;
    // Raising to dt makes the slowdown independent of frame rate: at 0.135, 1000 pixels per second
    // become about 135 after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
}

void ScrollView::OnDisable() {
    // Without this, a view disabled in mid-drag would still think it is dragging when enabled
    // again, and Update would not glide.
    dragging_ = false;
    velocity_ = {};
}

PK_REGISTER_COMPONENT(ScrollView, [](TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content);
    t.Field("viewport", &ScrollView::viewport);
    t.Field("horizontal", &ScrollView::horizontal);
    t.Field("vertical", &ScrollView::vertical);
    t.Field("inertia", &ScrollView::inertia);
    t.Field("decelerationRate", &ScrollView::decelerationRate);
    t.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
});

}  // namespace pk
