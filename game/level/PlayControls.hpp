#pragma once
#include "engine/core/Component.hpp"
#include "engine/input/InputDevice.hpp"

namespace pk {

class Label;
class RectTransform;

// Fits the level's controls to what the player plays with. By touch: the on-screen stick and
// jump button show, at the player's size, opacity and side (left-handed: the stick on the
// right), and the hints say "DRAG TO MOVE" / "TAP TO JUMP". With a keyboard or a pad the
// on-screen controls are hidden (still there, so the first press of a key still dismisses
// their hints) and the hints name the keys or pad buttons bound to moving and jumping.
class PlayControls : public Component {
public:
    Ref<RectTransform> joystick, jumpButton, moveHint, jumpHint;
    Ref<Label> moveText, jumpText;

    void Start() override;
    void Update() override;
    InputDevice shownFor() const { return shown_; }

private:
    struct Placed {
        Vec2 anchorMin, anchorMax, pivot, position;
    };
    void Remember(const Ref<RectTransform>& r, Placed& p);
    void Place(const Ref<RectTransform>& r, const Placed& p, bool mirrored, float scale);
    void Apply();
    void ShowHints();

    Placed joystick_, jump_, moveHint_, jumpHint_;
    InputDevice shown_ = InputDevice::Keyboard;
    unsigned settings_ = ~0u, language_ = ~0u, bindings_ = 0;
    bool started_ = false;
};

}  // namespace pk
