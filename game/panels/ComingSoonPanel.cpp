/*
 * Wires the close button in Awake; closing then takes one of two paths, chosen by
 * backToPreviousPage.
 */
#include "game/panels/ComingSoonPanel.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/UIManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ComingSoonPanel, [](TypeBuilder<ComingSoonPanel>& t) {
    t.Field("closeBtn", &ComingSoonPanel::closeBtn).Field("backToPreviousPage", &ComingSoonPanel::backToPreviousPage);
});

void ComingSoonPanel::Awake() {
    if (Button* b = closeBtn.Get()) b->onClick.AddListener([this] { Close(); });
}

void ComingSoonPanel::Close() {
    // The early return keeps the button sound from playing twice and leaves this object's active
    // state alone.
    if (backToPreviousPage) {
        GameTool::UIManager::Instance()->ShowPreviousPage();  // plays the button sound itself
        return;
    }
    GameTool::AudioManager::Instance()->Shot("button");
    gameObject()->SetActive(false);
}

}  // namespace pk
