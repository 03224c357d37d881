#pragma once
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBehaviour.hpp"
#include "engine/ui/UiEvent.hpp"

namespace pk {

// Scrolls a content rectangle inside a viewport by dragging and by the wheel; what lies
// outside the viewport is clipped (and cannot be clicked). The content is kept covering the
// viewport: it cannot be dragged past its ends. With inertia it glides on after a drag,
// slowing down, in real time (so it works while the game is paused). The content must be a
// child of the viewport; the viewport is the scroll view's own object unless one is given.
class ScrollView : public UiBehaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float scrollSensitivity = 60;     // pixels per wheel notch
    // normalizedPosition: (0, 0) shows the content's top-left, (1, 1) its bottom-right end.
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    Vec2 velocity() const { return velocity_; }
    RectTransform* viewportRect() const;

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    // Moves the content's anchored position to p, kept within bounds, and reports a change.
    void MoveContentTo(Vec2 p);
    // The content's rectangle in the viewport's local space for a given anchored position.
    UiRect ContentRectAt(Vec2 anchored) const;
    Vec2 Clamp(Vec2 anchored) const;

    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    Vec2 lastPointer_;
    double lastDragTime_ = 0;
    Vec2 velocity_;
};

}  // namespace pk
