/*
 * Starts a routine on enable that waits and then deactivates the panel's own object.
 */
#include "game/core/LoadingPanel.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LoadingPanel, nullptr);

void LoadingPanel::OnEnable() { StartRoutine(Close()); }

Routine LoadingPanel::Close() {
    co_await WaitSeconds(20.0f);
    gameObject()->SetActive(false);
}

}  // namespace pk
