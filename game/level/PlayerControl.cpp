/*
 * Steps through the scenes by build index while Space is held.
 */
#include "game/level/PlayerControl.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PlayerControl, nullptr);

void PlayerControl::Update() {
    // A held key is true on every frame, so the loading check prevents a second load during the
    // first.
    if (!Input::Get().GetKey("space") || engine().scenes().loading()) return;
    int idx = engine().scenes().activeScene().buildIndex;
    if (idx >= 0 && idx <= 8)
        engine().scenes().LoadScene(idx + 1);
    else if (idx == 9)
        engine().scenes().LoadScene(0);
}

}  // namespace pk
