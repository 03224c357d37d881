#include "game/level/ButtonColor.hpp"

#include "engine/input/Input.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"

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
    return !button.empty() && Input::Get().GetButton(button);
}

void ButtonColor::Update() {
    bool now = IsHeld();
    if (now == held_) return;
    held_ = now;
    if (now)
        OnPress();
    else
        OnRelease();
}

void ButtonColor::OnPress() {
    if (GameObject* hint = tutorials.Get(); hint && hint->activeSelf()) {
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
