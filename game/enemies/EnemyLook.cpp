/*
 * After each frame's updates, levels the face, copies the body's rotation to the shell and picks
 * the face's animation from the state RoundEnemyMove holds. Squash overrides that choice for a
 * short while by setting hitUntil_, which LateUpdate compares with the clock. Without a body or a
 * face only the levelling is done.
 */
#include "game/enemies/EnemyLook.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/skeleton/AnimationState.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/enemies/RoundEnemyMove.hpp"

namespace pk {

PK_REGISTER_COMPONENT(EnemyLook, [](TypeBuilder<EnemyLook>& t) {
    t.Field("body", &EnemyLook::body)
        .Field("shell", &EnemyLook::shell)
        .Field("squash", &EnemyLook::squash)
        .Field("face", &EnemyLook::face)
        .Required()
        .Field("calm", &EnemyLook::calm)
        .Field("chase", &EnemyLook::chase)
        .Field("armed", &EnemyLook::armed)
        .Field("hit", &EnemyLook::hit)
        .Field("paceSpeed", &EnemyLook::paceSpeed);
});

namespace {
constexpr float kTurnSpeed = 0.4f;  // below this the face keeps looking the way it last went
// Longer than the squash tween's 0.06 + 0.3 = 0.36 s, so the hit face outlasts the flattening.
constexpr float kHitSeconds = 0.45f;
}  // namespace

void EnemyLook::Awake() {
    if (!body) body = Ref<Rigidbody2D>(GetComponentInParent<Rigidbody2D>());
    move_ = Ref<RoundEnemyMove>(GetComponentInParent<RoundEnemyMove>());
}

const std::string& EnemyLook::Wanted() const {
    RoundEnemyMove* move = move_.Get();
    if (move && move->armed()) return armed;
    // A switched-off mover no longer refreshes its direction, so the last one it left must not
    // count as chasing.
    if (move && move->isActiveAndEnabled() && (move->moveDirection_x != 0 || move->moveDirection_y != 0)) return chase;
    return calm;
}

void EnemyLook::LateUpdate() {
    Rigidbody2D* b = body.Get();
    SkeletonAnimation* f = face.Get();
    transform()->SetRotation(0);
    if (!b || !f) return;
    if (GameObject* s = shell.Get()) s->transform()->SetRotation(b->rotation());
    float vx = b->velocity().x;
    if (vx > kTurnSpeed) facingRight_ = true;
    if (vx < -kTurnSpeed) facingRight_ = false;
    f->flipX = !facingRight_;  // the face is drawn looking right
    bool hurting = engine().clock().time < hitUntil_;
    const std::string& want = hurting ? hit : Wanted();
    // Set only on a change, since setting it every frame would keep restarting it. The hit plays
    // once, the others loop.
    if (f->CurrentAnimation() != want) f->SetAnimation(0, want, !hurting);
    // With paceSpeed 4, a vx of -6 gives 1.5; a standstill gives 0.5, and a vx of 12 gives 2.5,
    // not 3.
    if (paceSpeed > 0 && !hurting)
        if (AnimationState* state = f->state())
            state->SetTrackTimeScale(0, std::clamp(std::fabs(vx) / paceSpeed, 0.5f, 2.5f));
}

void EnemyLook::Squash() {
    hitUntil_ = engine().clock().time + kHitSeconds;
    TweenRunner& runner = TweenSystem::Runner();
    Transform* t = squash ? squash->transform() : transform();
    // A second stomp during the tween starts from full size, not from a half-squashed one.
    DOKill(runner, t);
    t->SetLocalScale({1, 1});
    Sequence s = runner.NewSequence(t->gameObject()->Life(), t);
    s.Append(DOScale(runner, t, Vec2{1.4f, 0.55f}, 0.06f).SetEase(Ease::OutQuad))
        .Append(DOScale(runner, t, Vec2{1, 1}, 0.3f).SetEase(Ease::OutBack));
}

}  // namespace pk
