/*
 * Invokes the onClick of the Button on the same object directly when escape goes down, without
 * pointer events.
 */
#include "game/core/AndroidBackButton.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AndroidBackButton, nullptr);

void AndroidBackButton::Update() {
    if (!Input::Get().GetKeyDown("escape")) return;
    if (auto* b = GetComponent<Button>()) b->onClick.Invoke();
}

}  // namespace pk
