#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace pk {

// Where a widget sits in its parent's rectangle. Everything is in canvas pixels with y
// growing downwards: anchor and pivot (0, 0) are the top-left corner, (1, 1) bottom-right.
//   anchorMin/anchorMax: the part of the parent's rectangle the widget is pinned to; equal
//       for a fixed-size widget, apart to stretch with the parent.
//   size: added to the anchors' span; with equal anchors it is simply the widget's size,
//       with stretched anchors {0, 0} fills the span and negative values inset it.
//   pivot: the point of the widget that anchoredPosition places, and about which the
//       object's rotation and scale apply.
//   anchoredPosition: the pivot's offset from the anchor point (the anchors' span
//       interpolated by the pivot).
// The UI system lays widgets out every frame and writes the pivot's position into the
// object's Transform, so transform()->position() reads canvas pixels; moving the Transform
// (a tween, game code) moves anchoredPosition by the same amount.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 size{100, 100};

    // The rectangle around the pivot (local coordinates) as of the last layout.
    const UiRect& rect() const { return rect_; }
    // Local coordinates -> canvas pixels, including every ancestor's scale and rotation.
    const Affine& localToCanvas() const { return localToCanvas_; }
    Vec2 CanvasToLocal(Vec2 canvasPoint) const { return localToCanvas_.Inverse().Apply(canvasPoint); }
    // The axis-aligned box in canvas pixels that holds the widget.
    UiRect CanvasBounds() const;

    // Lays this widget out in a parent rectangle (parent-local coordinates). Returns the
    // pivot's position in the parent and sets rect().
    Vec2 Layout(const UiRect& parentRect);
    // Where Layout would put the pivot now, without changing anything.
    Vec2 PivotIn(const UiRect& parentRect) const;
    Vec2 SizeIn(const UiRect& parentRect) const;
    // The parent rectangle used by the last layout.
    const UiRect& parentRect() const { return parentRect_; }

    void SetCanvasTransform(const Affine& a) { localToCanvas_ = a; }
    // Anchors both corners at one point and sets the size (a fixed-size widget).
    void SetFixed(Vec2 anchor, Vec2 sizePixels, Vec2 position = {});
    void SetStretch(Vec2 inset = {});

private:
    UiRect rect_;
    UiRect parentRect_;
    Affine localToCanvas_;
    Vec2 written_;
    bool laidOut_ = false;
};

}  // namespace pk
