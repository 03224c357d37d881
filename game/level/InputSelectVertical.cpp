/*
 * Waits for the first nonzero vertical axis, then gives UISystem one button to select, once per
 * enable.
 */
#include "game/level/InputSelectVertical.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UISystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(InputSelectVertical, [](TypeBuilder<InputSelectVertical>& t) {
    t.Field("selectedButton", &InputSelectVertical::selectedButton);
});
PK_REGISTER_COMPONENT(InputSelectVertical_Mobile, [](TypeBuilder<InputSelectVertical_Mobile>& t) {
    // The field belongs to the base class, so its member pointer is used here too.
    t.Field("selectedButton", &InputSelectVertical::selectedButton);
});

void InputSelectVertical::Update() {
    if (selected_ || Input::Get().GetAxis("Vertical") == 0) return;
    // Later input must not pull the selection back to this button.
    selected_ = true;
    if (GameObject* b = selectedButton.Get())
        if (auto* ui = engine().GetSystem<UISystem>()) ui->SetSelected(b);
}

}  // namespace pk
