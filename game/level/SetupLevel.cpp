/*
 * Places the player when a level starts and fits the side limiters to the level's edges.
 * LevelManager::currentPos decides the branch: (0, 0) means a fresh start at starPos, while
 * another value means a revive at that point.
 */
#include "game/level/SetupLevel.hpp"

#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SetupLevel, [](TypeBuilder<SetupLevel>& t) {
    t.Field("leftLimiter", &SetupLevel::leftLimiter)
        .Field("rightLimiter", &SetupLevel::rightLimiter)
        .Field("boundCamera", &SetupLevel::boundCamera)
        .Field("starPos", &SetupLevel::starPos)
        .Field("levelType", &SetupLevel::levelType)
        .Field("typeMap", &SetupLevel::typeMap);
});

void SetupLevel::Start() {
    player = LevelManager::Instance()->player;
    Vec2 cur = LevelManager::currentPos;
    PlayerController* pc = player.Get();
    if (cur.x != 0 || cur.y != 0) {
        StartRoutine(HideUntilPlayerExists());
        if (pc && pc->rigidBody) pc->rigidBody->SetGravityScale(0);
        LevelManager::Instance()->ReviveEff();
        if (pc) pc->transform()->SetPosition(cur);
        // Has to precede the limiter code below, which reads it: a revive at x = 50 puts the left
        // edge at 40.
        if (leftLimiter && rightLimiter) boundCamera.LeftBoundary = cur.x - 10;
    } else {
        if (pc) pc->transform()->SetPosition(starPos);
        // With a nonzero starPos stored, a later Start that still finds it takes the revive
        // branch.
        LevelManager::currentPos = starPos;
        if (GameObject* ui = HealthManager::Instance()->controllerUI.Get()) ui->SetActive(true);
    }
    if (leftLimiter && rightLimiter) {
        Transform* l = leftLimiter->transform();
        Transform* r = rightLimiter->transform();
        l->SetPosition({boundCamera.LeftBoundary, l->position().y});
        r->SetPosition({boundCamera.RightBoundary, r->position().y});
    }
}

Routine SetupLevel::HideUntilPlayerExists() {
    // The player link may still be empty when Start runs, so hiding waits until it is set.
    co_await WaitUntil([this] { return player.Get() != nullptr; });
    player->HideSkins();
}

}  // namespace pk
