/*
 * Holds one named input button for as long as at least one pointer is on the widget, tracking the
 * pointers by id.
 */
#include "engine/ui/VirtualButton.hpp"

#include "engine/input/Input.hpp"

namespace pk {

void VirtualButton::SetSize(float pixels) {
    if (auto* r = GetComponent<RectTransform>()) r->size = {pixels, pixels};
}

void VirtualButton::OnPointerDown(const PointerEventData& e) {
    pointers_.insert(e.pointerId);
    Input::Get().SetVirtualButton(button, true);
}

void VirtualButton::OnPointerUp(const PointerEventData& e) {
    pointers_.erase(e.pointerId);
    // With pointers 1 and 2 down, lifting 1 leaves the button held.
    if (pointers_.empty()) Input::Get().SetVirtualButton(button, false);
}

// Lets go of a button still held when the widget is disabled.
void VirtualButton::OnDisable() {
    if (pointers_.empty()) return;
    pointers_.clear();
    Input::Get().SetVirtualButton(button, false);
}

PK_REGISTER_COMPONENT(VirtualButton, [](TypeBuilder<VirtualButton>& t) {
    t.Field("button", &VirtualButton::button);
    t.Field("opacity", &VirtualButton::opacity);
    t.Field("pressedScale", &VirtualButton::pressedScale);
});

}  // namespace pk
