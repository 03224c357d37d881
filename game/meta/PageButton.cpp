/*
 * Turns a button click into one navigation step. Press looks at hidePanel first, then page, and
 * goes back only when both are unset, so a panel wins over a page name that is filled in as well.
 */
#include "game/meta/PageButton.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PageButton, [](TypeBuilder<PageButton>& t) {
    t.Field("page", &PageButton::page).Field("hidePanel", &PageButton::hidePanel);
});

void PageButton::Awake() {
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { Press(); });
}

void PageButton::Press() {
    GameTool::UIManager* pages = GameTool::UIManager::Instance();
    if (GameObject* panel = hidePanel.Get()) {
        GameTool::AudioManager::Instance()->Shot("button");
        // A UIPanel is hidden through its own SetVisible; an object without one is simply
        // deactivated.
        if (auto* p = panel->GetComponent<UIPanel>())
            p->SetVisible(false, false);
        else
            panel->SetActive(false);
    } else if (!page.empty()) {
        GameTool::AudioManager::Instance()->Shot("button");
        pages->ShowPage(page);
    } else {
        pages->ShowPreviousPage();  // plays the button sound itself
    }
}

}  // namespace pk
