/*
 * Computes a widget's size and pivot from its anchors and its parent's rectangle, and keeps the
 * result in step with the object's Transform. Layout must run before the local rectangle means
 * anything, and the canvas transform must be set before CanvasBounds gives canvas pixels.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace pk {

Vec2 RectTransform::SizeIn(const UiRect& p) const {
    // With anchors 0 and 1 in a parent 800 wide, a size.x of -40 gives 760; with equal anchors the
    // span is 0 and size.x is the width.
    return {(anchorMax.x - anchorMin.x) * p.w + size.x, (anchorMax.y - anchorMin.y) * p.h + size.y};
}

Vec2 RectTransform::PivotIn(const UiRect& p) const {
    Vec2 spanMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 spanMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    Vec2 anchorPoint{spanMin.x + (spanMax.x - spanMin.x) * pivot.x, spanMin.y + (spanMax.y - spanMin.y) * pivot.y};
    return anchorPoint + anchoredPosition;
}

Vec2 RectTransform::Layout(const UiRect& parentRect) {
    Transform* t = transform();
    // Someone moved the Transform since the last layout: that is a move of the widget.
    if (laidOut_) {
        // Must come before PivotIn, which reads anchoredPosition: a tween that took the Transform
        // from 100 to 130 adds 30 here, and without that the new layout would undo the move.
        Vec2 moved = t->localPosition() - written_;
        if (moved.x != 0 || moved.y != 0) anchoredPosition += moved;
    }
    parentRect_ = parentRect;
    Vec2 s = SizeIn(parentRect);
    Vec2 p = PivotIn(parentRect);
    // Local coordinates have the pivot at the origin: width 200 with pivot 0.5 runs from -100 to
    // 100.
    rect_ = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    if (t->localPosition() != p) t->SetLocalPosition(p);
    // Read back rather than copied from p, so the next comparison uses what the Transform really
    // holds.
    written_ = t->localPosition();
    laidOut_ = true;
    return p;
}

UiRect RectTransform::CanvasBounds() const {
    // Under rotation any corner can be the outermost one, so all four are needed.
    Vec2 c[4] = {localToCanvas_.Apply(rect_.min()), localToCanvas_.Apply({rect_.x + rect_.w, rect_.y}),
                 localToCanvas_.Apply(rect_.max()), localToCanvas_.Apply({rect_.x, rect_.y + rect_.h})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (Vec2 v : c) {
        x0 = std::fmin(x0, v.x);
        y0 = std::fmin(y0, v.y);
        x1 = std::fmax(x1, v.x);
        y1 = std::fmax(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 sizePixels, Vec2 position) {
    anchorMin = anchorMax = anchor;
    size = sizePixels;
    anchoredPosition = position;
}

void RectTransform::SetStretch(Vec2 inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {-2 * inset.x, -2 * inset.y};
    // Keeps the inset even on both sides whatever the pivot.
    anchoredPosition = {inset.x * (1 - 2 * pivot.x), inset.y * (1 - 2 * pivot.y)};
}

PK_REGISTER_COMPONENT(RectTransform, [](TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("size", &RectTransform::size);
});

}  // namespace pk
