/*
 * Hooks the Button on its own object at Awake and hands each click to the linked effect or, when
 * there is none, to the PauseGame singleton, looked up at press time.
 */
#include "game/panels/PauseButton.hpp"

#include "engine/ui/Button.hpp"
#include "game/panels/PauseGame.hpp"
#include "game/panels/UiEfect.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PauseButton, [](TypeBuilder<PauseButton>& t) { t.Field("effect", &PauseButton::effect); });

void PauseButton::Awake() {
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { Press(); });
}

void PauseButton::Press() {
    if (UiEfect* e = effect.Get())
        e->PauseGame();
    else
        PauseGame::Instance()->PauseTheGame();
}

}  // namespace pk
