#pragma once
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace pk {

// A value between minValue and maxValue, set by pressing or dragging along the slider (or
// left/right while selected). The fill is stretched from the start to the value and the
// handle placed at it, by their anchors inside their parents (the fill and handle areas).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // A slider keeps its size while dragged: shrinking would move the track under the finger.
    Slider() { pressedScale = 1; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    bool HandlesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool OnMove(Vec2 direction) override;
    void BeforeChildLayout() override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void FollowPointer(Vec2 canvasPoint);
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::BottomToTop; }
};

}  // namespace pk
