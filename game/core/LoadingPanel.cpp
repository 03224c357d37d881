/*
 * Runs the timer from OnEnable and not Start, so switching the panel on again starts a new wait.
 */
#include "game/core/LoadingPanel.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LoadingPanel, [](TypeBuilder<LoadingPanel>& t) { t.Field("seconds", &LoadingPanel::seconds); });

void LoadingPanel::OnEnable() { StartRoutine(Close()); }

Routine LoadingPanel::Close() {
    co_await WaitSeconds(seconds);
    gameObject()->SetActive(false);
}

}  // namespace pk
