#pragma once
#include <string>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace pk {

// The on-screen stick for touch play: a base (this object, with an image to catch the
// finger) and a knob child that follows the finger within the base's radius. It feeds the
// axes it names (-1..1, up positive) to the input system; near the centre (deadZone, a
// fraction of the radius) it reads 0. Size and opacity are player settings.
class VirtualJoystick : public UiBehaviour {
public:
    Ref<RectTransform> knob;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float deadZone = 0.15f;
    float handleRange = 1;  // how far the knob may travel, as a fraction of the base radius
    float opacity = 1;

    Vec2 value() const { return value_; }
    bool held() const { return pointer_ >= 0; }
    void SetSize(float pixels);
    void SetOpacity(float a) { opacity = a; }

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override { Release(); }
    float visualAlpha() const override { return opacity; }

private:
    void Follow(Vec2 canvasPoint);
    void Release();
    void Feed();
    int pointer_ = -1;
    Vec2 value_;
};

}  // namespace pk
