/*
 * Start hides the object once MenuClick has stored 1; the click itself hides nothing.
 */
#include "game/level/tutorialUI.hpp"

#include "engine/run/Prefs.hpp"

namespace pk {

PK_REGISTER_COMPONENT(tutorialUI, nullptr);

void tutorialUI::Start() { gameObject()->SetActive(Prefs::Get().GetInt("tutorial", 0) == 0); }
void tutorialUI::MenuClick() { Prefs::Get().SetInt("tutorial", 1); }

}  // namespace pk
