#pragma once
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace pk {

// Calls its onClick handlers when clicked (pointer released over it), when the Submit
// button is pressed while it is selected, or when a scripted click names it.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }
    void Press() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace pk
