#include "game/objects/Door.hpp"

#include "engine/core/Log.hpp"
#include "game/core/GameData.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Door, [](TypeBuilder<Door>& t) {
    t.Field("completed", &Door::completed).Field("player", &Door::player).Field("playerInZone", &Door::playerInZone);
});

void Door::OnAwake() {
    player = LevelManager::Instance()->player;
    playerInZone = false;
}

void Door::Update() {
    // The player's controller knows when it is in the door's zone (contacts come before Update).
    if (PlayerController* p = player.Get()) playerInZone = p->inDoorZone;
    if (!playerInZone || completed) return;
    completed = true;
    StartRoutine(GoLevelSelect());
    HealthManager::Instance()->isPlaying = false;
}

Routine Door::GoLevelSelect() {
    if (PlayerController* p = player.Get()) {
        p->controllerActive = false;
        p->SetEnabled(false);
    } else {
        // A missing player is only logged; the level still completes.
        Log::Error("Door on '" + name() + "': the level has no player to stop");
    }
    LevelManager::coinReward = 0;
    StartRoutine(ShowComplete());
    co_return;
}

Routine Door::ShowComplete() {
    co_await WaitSeconds(kCompleteDelay);
    // Index 3 completes right here, while index 4 leaves completion to the advert's callback.
    if (GameData::CurrentLevel() < kFirstLevelWithAdvert) {
        LevelManager::Instance()->Completed();
        co_return;
    }
    // The advert may close after this scene is gone; only a live door completes its level.
    Ref<Door> self(this);
    SDK::Instance()->ShowFull([self] {
        if (self) LevelManager::Instance()->Completed();
    });
}

}  // namespace pk
