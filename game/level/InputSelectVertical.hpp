#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Lets a menu be navigated with keys or a gamepad: the first vertical input selects a button.
class InputSelectVertical : public Component {
public:
    Ref<GameObject> selectedButton;
    void OnEnable() override { selected_ = false; }
    void Update() override;

private:
    bool selected_ = false;
};

// The same, for the touch build's menus.
class InputSelectVertical_Mobile : public InputSelectVertical {};

}  // namespace pk
