/*
 * Turns input into motion in two halves that meet in the flags leftMove, rightMove and jump.
 * Update runs per frame: it moves the ground probe under the player, tests for ground, then
 * records the input. FixedUpdate runs per physics step and spends those flags as forces and
 * velocities, then lets knock-back override the velocity and caps the vertical speed. The skin
 * methods pick one of several rigs as skeletonAnimation, and the animation calls go to that rig.
 */
#include "game/level/PlayerController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Skin.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PlayerController, [](TypeBuilder<PlayerController>& t) {
    t.Field("moveSpeed", &PlayerController::moveSpeed)
        .Field("JumpHeight", &PlayerController::JumpHeight)
        .Field("maxjump", &PlayerController::maxjump)
        .Field("groundCheckRadius", &PlayerController::groundCheckRadius)
        .Field("whatIsGround", &PlayerController::whatIsGround)
        .Field("knockbackLength", &PlayerController::knockbackLength)
        .Field("knockback", &PlayerController::knockback)
        .Field("GroundCheck", &PlayerController::GroundCheck)
        .Field("eff", &PlayerController::eff)
        .Field("normalSkin", &PlayerController::normalSkin)
        .Field("pantherSkin", &PlayerController::pantherSkin)
        .Field("skinRig20", &PlayerController::skinRig20)
        .Field("fishAnim", &PlayerController::fishAnim);
});

void PlayerController::Awake() {
    rigidBody = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
    // A zero mask would match no layer, so the player would never count as grounded and could not
    // jump.
    if (whatIsGround.value == 0) whatIsGround = LayerMask::GetMask({"Ground", "Box", "Platform"});
    // Must come first: the next two calls work on skeletonAnimation, which this sets.
    SetDefaultSkin();
    SetSkinPlayer();
    SetAnimation("idle", true, 1);
}

void PlayerController::Update() {
    // Moves the probe before the overlap test, which would otherwise use the position of the
    // previous frame.
    PinGroundCheck();
    isGrounded = Physics2D::OverlapCircle(GroundCheck ? GroundCheck->transform()->position() : transform()->position(),
                                          groundCheckRadius, whatIsGround) != nullptr;
    // jumpValue remembers the last ground state, 1 for airborne and 0 for grounded, so the dust
    // plays once per landing and not on every grounded frame. A player who starts in the air goes
    // to 1 in the first Update and raises dust on touching down.
    if (isGrounded && jumpValue == 1) {
        jumpValue = 0;
        StartEff();
    } else if (!isGrounded && jumpValue == 0) {
        jumpValue = 1;
    }
    Check();
}

void PlayerController::PinGroundCheck() {
    Vec2 p = transform()->position();
    PlayerXpos = p.x;
    PlayerYpos = p.y;
    if (GameObject* g = GroundCheck.Get()) g->transform()->SetPosition({p.x, p.y - 0.76f});
}

void PlayerController::Check() {
    // Off while the level is won and while a revive brings the character back.
    if (!controllerActive) {
        // The stored press is dropped too, or a tap from just before control was lost would jump
        // when it returns.
        rightMove = leftMove = jump = jumpPressed_ = false;
        return;
    }
    Input& in = Input::Get();
    float h = in.GetAxis("Horizontal");
    float raw = in.GetAxisRaw("axisName");
    rightMove = in.GetKey("right") || h > 0 || raw >= 1;
    leftMove = in.GetKey("left") || h < 0 || raw <= -1;
    // Some frames run no physics step: a tap released by then still jumps at the next one.
    if (in.GetKeyDown("up") || in.GetButtonDown("Jump") || in.GetKeyDown("gamepad_a")) jumpPressed_ = true;
    // A held key sets jump again every frame, so holding it jumps again after each landing.
    jump = jumpPressed_ || in.GetKey("up") || in.GetButton("Jump") || in.GetKey("gamepad_a");
}

void PlayerController::FixedUpdate() {
    // Clears only the stored press; jump still carries it into Move below. Until a step gets here,
    // Check keeps turning the stored press back into jump.
    jumpPressed_ = false;
    Rigidbody2D* rb = rigidBody.Get();
    if (!rb) return;
    Move();
    // Runs after Move, so the push replaces the velocity a jump has just set. With knockback 6 the
    // velocity is (-9, 6) or (9, 6). The counter falls at twice real time: a value of 0.4 lasts
    // about 0.2 seconds.
    if (knockbackCounter > 0) {
        rb->SetVelocity(knockFromRight ? Vec2{-1.5f * knockback, knockback} : Vec2{1.5f * knockback, knockback});
        knockbackCounter -= 2 * Time::fixedDeltaTime();
        SwitchAnimation("hurt", 1);
    }
    Vec2 v = rb->velocity();
    // The same limit caps rising and falling: with maxjump 14, a fall at -20 becomes -14. The
    // horizontal speed is kept.
    if (v.y > maxjump) rb->SetVelocity({v.x, maxjump});
    if (v.y < -maxjump) rb->SetVelocity({v.x, -maxjump});
}

void PlayerController::Move() {
    Rigidbody2D* rb = rigidBody.Get();
    // Left and right held together add opposite forces that cancel out.
    if (rightMove) rb->AddForce({moveSpeed, 0});
    if (leftMove) rb->AddForce({-moveSpeed, 0});
    if (jump) {
        Jump();
        // isGrounded changes only in Update, so without this a second physics step in the same
        // frame would jump again.
        jump = false;
    }
}

void PlayerController::Jump() {
    if (!isGrounded) return;
    GameTool::AudioManager::Instance()->Shot("jump");
    StartEff();
    Rigidbody2D* rb = rigidBody.Get();
    // Sets the vertical speed instead of adding to it, so a jump starts equally fast whatever the
    // body was doing, and keeps the run speed.
    rb->SetVelocity({rb->velocity().x, JumpHeight});
}

void PlayerController::StartEff() {
    ParticleSystem* p = eff.Get();
    if (!p) return;
    Vec2 pos = transform()->position();
    p->transform()->SetPosition({pos.x, pos.y - 1.2f});
    p->gameObject()->SetActive(true);
    p->Play();
}

// There is no range check: the index must lie between 0 and Skin::RigCount - 1. ShowRig may take
// -1 because it only compares that value and never passes it here.
Ref<SkeletonAnimation>& PlayerController::Rig(int separateRig) {
    Ref<SkeletonAnimation>* rigs[Skin::RigCount] = {&normalSkin, &pantherSkin, &skinRig20, &fishAnim};
    return *rigs[separateRig];
}

void PlayerController::ShowRig(int separateRig) {
    for (int i = 0; i < Skin::RigCount; ++i)
        if (SkeletonAnimation* s = Rig(i).Get()) s->gameObject()->SetActive(i == separateRig);
}

void PlayerController::SetActiveSkin(Skin skin) { ShowRig(skin.SeparateRig()); }

void PlayerController::HideSkins() { ShowRig(-1); }

void PlayerController::SetDefaultSkin() { skeletonAnimation = Rig(Skin(GameData::SelectedSkin()).SeparateRig()); }

void PlayerController::SetSkinPlayer() {
    const Skin skin(GameData::SelectedSkin());
    SetActiveSkin(skin);
    SkeletonAnimation* anim = skeletonAnimation.Get();
    if (!anim) return;
    if (skin.IsRigSkin()) anim->SetSkin(skin.RigName());
    anim->SetSlotsToSetupPose();
    anim->ApplyState();
}

void PlayerController::SetAnimation(const std::string& name, bool loop, float time) {
    if (SkeletonAnimation* anim = skeletonAnimation.Get()) anim->SetAnimation(0, name, loop, time);
}

// timeDelay is the wait before idle returns, not the animation's speed. The pending idle call is
// stopped first, so repeated calls, as in each knock-back step, count the delay from the last one.
void PlayerController::SwitchAnimation(const std::string& animName, float timeDelay) {
    SetAnimation(animName, false, 1);
    StopRoutine(idleCall_);
    idleCall_ = Invoke([this] { SetIdle(); }, timeDelay);
}

void PlayerController::SetIdle() { SetAnimation("idle", true, 1); }

void PlayerController::OnTriggerEnter2D(Collider2D* other) {
    if (other->CompareTag("Door")) inDoorZone = true;
}
void PlayerController::OnTriggerStay2D(Collider2D* other) {
    // Sets the flag again while inside, so leaving one of two overlapping door triggers does not
    // clear it for long.
    if (other->CompareTag("Door")) inDoorZone = true;
}
void PlayerController::OnTriggerExit2D(Collider2D* other) {
    if (other->CompareTag("Door")) inDoorZone = false;
}
void PlayerController::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject && c.gameObject->CompareTag("Box")) touchingBox = true;
}
void PlayerController::OnCollisionExit2D(const Collision2D& c) {
    if (c.gameObject && c.gameObject->CompareTag("Box")) touchingBox = false;
}

}  // namespace pk
