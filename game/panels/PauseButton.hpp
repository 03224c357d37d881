#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class UiEfect;

// The HUD's pause button: a click pauses through the pause page's pop-in (UiEfect's
// PauseGame), or straight through PauseGame when the page has no pop-in.
class PauseButton : public Component {
public:
    Ref<UiEfect> effect;

    void Awake() override;
    void Press();
};

}  // namespace pk
