/*
 * Polls the control every frame and acts only when its held state changes: a press hides the
 * tutorial hint, if it is showing, and raises the image's alpha to maxA; a release returns it to
 * minA.
 */
#include "game/level/ButtonColor.hpp"

#include "engine/input/Input.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/VirtualButton.hpp"
#include "engine/ui/VirtualJoystick.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ButtonColor, [](TypeBuilder<ButtonColor>& t) {
    t.Field("img", &ButtonColor::img)
        .Field("minA", &ButtonColor::minA)
        .Field("maxA", &ButtonColor::maxA)
        .Field("tutorials", &ButtonColor::tutorials)
        .Field("button", &ButtonColor::button);
});

void ButtonColor::Start() { SetAlpha(minA); }

bool ButtonColor::IsHeld() const {
    for (auto* s : gameObject()->GetComponents<Selectable>())
        if (s->isPressed()) return true;
    // The on-screen stick and jump button are not selectables: a finger on them is a press too.
    if (auto* j = GetComponent<VirtualJoystick>(); j && j->held()) return true;
    if (auto* b = GetComponent<VirtualButton>(); b && b->held()) return true;
    return !button.empty() && Input::Get().GetButton(button);
}

void ButtonColor::Update() {
    bool now = IsHeld();
    // held_ starts false, matching the minA set in Start, so an untouched control needs no first
    // call.
    if (now == held_) return;
    held_ = now;
    if (now)
        OnPress();
    else
        OnRelease();
}

void ButtonColor::OnPress() {
    if (GameObject* hint = tutorials.Get(); hint && hint->activeSelf()) {
        // The hint object's name is the stored key, so renaming the object loses the record of its
        // dismissal.
        Prefs::Get().SetInt(hint->name(), 1);
        hint->SetActive(false);
    }
    SetAlpha(maxA);
}

void ButtonColor::OnRelease() { SetAlpha(minA); }

void ButtonColor::SetAlpha(float a) {
    if (Image* i = img.Get()) i->color.a = a;
}

}  // namespace pk
