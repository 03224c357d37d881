#pragma once
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiEvent.hpp"

namespace pk {

// An on/off switch: a click flips it, the check-mark graphic shows while it is on, and
// onValueChanged hears every change. In a group, turning one on turns the others off.
class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> checkGraphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(const PointerEventData&) override { Flip(); }
    void OnSubmit() override { Flip(); }
    void OnEnable() override;
    void OnDisable() override;
    void BeforeChildLayout() override;

private:
    friend class ToggleGroup;
    void Flip();
    void Set(bool on, bool notify);
    void ShowCheck();
    Ref<ToggleGroup> registeredWith_;
};

}  // namespace pk
