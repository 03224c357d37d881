#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Image;

// An on-screen control that brightens while pressed; the first press dismisses its hint
// for good.
class ButtonColor : public Component {
public:
    Ref<Image> img;
    float minA = 0.55f, maxA = 1.0f;
    Ref<GameObject> tutorials;
    std::string button;  // input button that also counts as pressing it ("Jump"); optional

    void Start() override;
    void Update() override;
    void OnPress();
    void OnRelease();

private:
    bool IsHeld() const;
    void SetAlpha(float a);
    bool held_ = false;
};

}  // namespace pk
