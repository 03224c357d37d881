/*
 * Start shows each listed hint only while the saved integer under that object's own name is 0, the
 * default.
 */
#include "game/level/GamePanel.hpp"

#include "engine/run/Prefs.hpp"

namespace pk {

PK_REGISTER_COMPONENT(GamePanel, [](TypeBuilder<GamePanel>& t) { t.Field("buttons", &GamePanel::buttons); });

void GamePanel::Start() {
    for (auto& b : buttons)
        if (GameObject* hint = b.Get()) hint->SetActive(Prefs::Get().GetInt(hint->name(), 0) == 0);
}

}  // namespace pk
