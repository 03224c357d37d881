/*
 * Waits in a routine, then asks MoregameManager to show the full-screen promotion.
 */
#include "game/services/MoregameFullPrompt.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "game/services/MoregameManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoregameFullPrompt, [](TypeBuilder<MoregameFullPrompt>& t) {
    t.Field("delay", &MoregameFullPrompt::delay).Field("waitForPicture", &MoregameFullPrompt::waitForPicture);
});

void MoregameFullPrompt::OnEnable() { StartRoutine(Prompt()); }

Routine MoregameFullPrompt::Prompt() {
    co_await WaitRealSeconds(delay);
    // Kept in a member because the condition below reads it on later checks. With the defaults the
    // wait ends at most about 6.5 seconds after the object is shown.
    until_ = Time::realtimeSinceStartup() + waitForPicture;
    co_await WaitUntil([this] {
        return !MoregameManager::HasInstance() || !MoregameManager::Instance()->featureImage.empty() ||
               Time::realtimeSinceStartup() >= until_;
    });
    // Also reached when time ran out; without a picture the manager shows nothing.
    if (MoregameManager::HasInstance()) MoregameManager::Instance()->ShowMoregameFull({});
}

}  // namespace pk
