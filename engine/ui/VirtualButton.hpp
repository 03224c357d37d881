#pragma once
#include <set>
#include <string>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace pk {

// An on-screen button that holds a named input button ("Jump") while a finger is on it.
// Size and opacity are player settings.
class VirtualButton : public UiBehaviour {
public:
    std::string button = "Jump";
    float opacity = 1;
    float pressedScale = 0.92f;

    bool held() const { return !pointers_.empty(); }
    void SetSize(float pixels);
    void SetOpacity(float a) { opacity = a; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;
    float visualAlpha() const override { return opacity; }
    Vec2 visualScale() const override { return held() ? Vec2{pressedScale, pressedScale} : Vec2{1, 1}; }

private:
    std::set<int> pointers_;
};

}  // namespace pk
