/*
 * Each physics step works out a unit direction to the player, pushes the body along it and, when a
 * waiting hop is due, throws it upward. The direction stays in moveDirection_x and
 * moveDirection_y, and armed() reports the fuse; EnemyLook reads both to choose a face.
 */
#include "game/enemies/RoundEnemyMove.hpp"

#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/objects/Bomb_Count_Down.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RoundEnemyMove, [](TypeBuilder<RoundEnemyMove>& t) {
    t.Field("player", &RoundEnemyMove::player)
        .Field("DistanceToPlayer", &RoundEnemyMove::DistanceToPlayer)
        .Field("ForceToApply", &RoundEnemyMove::ForceToApply)
        .Field("JumpEnemyHeight", &RoundEnemyMove::JumpEnemyHeight)
        .Field("IsaBomb", &RoundEnemyMove::IsaBomb)
        .RequireComponent<Rigidbody2D>("no Rigidbody2D on its object to push");
});

void RoundEnemyMove::Awake() { myRigidbody = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>()); }

void RoundEnemyMove::Start() {
    if (!player)
        if (PlayerController* pc = LevelManager::Instance()->GetPlayer()) player = Ref<GameObject>(pc->gameObject());
}

void RoundEnemyMove::FixedUpdate() {
    // Cleared before the early return, so losing the player does not leave an old chase direction
    // behind.
    moveDirection_x = moveDirection_y = 0;
    GameObject* target = player.Get();
    Rigidbody2D* body = myRigidbody.Get();
    if (!target || !body) return;
    Vec2 d = target->transform()->position() - transform()->position();
    float distance = d.Length();
    if (distance < DistanceToPlayer) {
        // Also keeps the division below away from zero. An offset of (3, 4) is 5 long and gives
        // (0.6, 0.8).
        if (distance > kStopDistance) {
            Vec2 dir = d * (1.0f / distance);
            moveDirection_x = dir.x;
            moveDirection_y = dir.y;
        }
        if (IsaBomb) ArmFuse();
    }
    double now = engine().clock().fixedTime;
    if (hopAt_ >= 0 && now >= hopAt_) {
        hopAt_ = -1;
        // Out of range the direction is zero, so the hop gets no extra push; JumpEnemyHeight is
        // applied as an upward speed.
        body->AddForce(Vec2{moveDirection_x, moveDirection_y} * (ForceToApply * 2));
        body->SetVelocity({body->velocity().x, JumpEnemyHeight});
    }
    // One hop waits at a time, so a moving enemy hops every 2 to 6 s.
    Vec2 v = body->velocity();
    // At 10 s a draw of 3.5 sets the hop for 13.5.
    if (v.x != 0 && v.y != 0 && hopAt_ < 0) hopAt_ = now + engine().random().Range(kHopMin, kHopMax);
    body->AddForce(Vec2{moveDirection_x, moveDirection_y} * ForceToApply);
}

void RoundEnemyMove::ArmFuse() {
    // Arming the fuse bomb is enabling it; it then counts down, blinks and blows up by itself.
    if (auto* fuse = GetComponent<Bomb_Count_Down>()) {
        // Reached on each step in range, so a fuse already enabled is left alone. armed_ stays set
        // when the player moves away.
        if (!fuse->enabled()) fuse->SetEnabled(true);
        armed_ = true;
    }
}

}  // namespace pk
