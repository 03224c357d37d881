/*
 * Start shows the hint only at step 1; a click stores 2, which keeps it hidden on later starts.
 */
#include "game/level/MenuTutorial.hpp"

#include "engine/run/Prefs.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MenuTutorial, nullptr);

void MenuTutorial::Start() { gameObject()->SetActive(Prefs::Get().GetInt("tutorial", 0) == 1); }

void MenuTutorial::MenuClick() {
    Prefs::Get().SetInt("tutorial", 2);
    gameObject()->SetActive(false);
}

}  // namespace pk
