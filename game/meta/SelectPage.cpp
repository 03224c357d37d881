/*
 * Switches between three objects, of which Show activates the one matching its number and
 * deactivates the others. Awake connects the buttons, Start opens the chooser, and later clicks go
 * through Show as well. The chosen number is static, so it outlives this component, but Start sets
 * it back to 0.
 */
#include "game/meta/SelectPage.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SelectPage, [](TypeBuilder<SelectPage>& t) {
    t.Field("selectMap", &SelectPage::selectMap)
        .Field("jungle", &SelectPage::jungle)
        .Field("factory", &SelectPage::factory)
        .Field("map1Btn", &SelectPage::map1Btn)
        .Field("map2Btn", &SelectPage::map2Btn)
        .Field("exitBtns", &SelectPage::exitBtns);
});

namespace {
// Played by the button listeners rather than by Show, so the first display in Start is silent.
void Click() { GameTool::AudioManager::Instance()->Shot("button"); }
}  // namespace

void SelectPage::Awake() {
    if (Button* b = map1Btn.Get())
        b->onClick.AddListener([this] {
            Click();
            Map1Click();
        });
    if (Button* b = map2Btn.Get())
        b->onClick.AddListener([this] {
            Click();
            Map2Click();
        });
    // All exits share one handler, and empty entries in the list are skipped.
    for (auto& e : exitBtns)
        if (Button* b = e.Get())
            b->onClick.AddListener([this] {
                Click();
                ExitClick();
            });
}

void SelectPage::Start() { Show(0); }

void SelectPage::Map1Click() { Show(1); }
void SelectPage::Map2Click() { Show(2); }
void SelectPage::ExitClick() { Show(0); }

void SelectPage::Show(int which) {
    map = which;
    if (GameObject* g = selectMap.Get()) g->SetActive(which == 0);
    if (GameObject* g = jungle.Get()) g->SetActive(which == 1);
    if (GameObject* g = factory.Get()) g->SetActive(which == 2);
}

}  // namespace pk
