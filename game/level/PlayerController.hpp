#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/physics/LayerMask.hpp"
#include "game/core/Skin.hpp"

namespace pk {

class Rigidbody2D;
class ParticleSystem;
class SkeletonAnimation;

// Drives the player character: reads input every frame, pushes the body every physics step,
// jumps from the ground, applies knock-back, caps the vertical speed, plays the landing dust
// and shows the selected skin.
class PlayerController : public Component {
public:
    // Tuning (see docs/player-feel.md)
    float moveSpeed = 40;
    float JumpHeight = 11;
    float maxjump = 14;
    float groundCheckRadius = 0.15f;
    LayerMask whatIsGround;  // empty: Ground, Box and Platform
    float knockbackLength = 0.4f;
    float knockback = 6;

    // State
    bool isGrounded = false;
    float PlayerXpos = 0, PlayerYpos = 0;
    float knockbackCounter = 0;
    bool knockFromRight = false;
    // Set by hits that say where they came from in height too (arrows: true from above); the
    // push itself is the same either way.
    bool knockFromUp = false;
    int jumpValue = 0;
    bool leftMove = false, rightMove = false, jump = false;
    bool controllerActive = true;
    // What the player touches, for the level objects that ask: the exit door's zone (tag
    // "Door") and a box it can roll (tag "Box").
    bool inDoorZone = false;
    bool touchingBox = false;
    float scaleSpeed = 5, maxScale = 1;

    // Scene links
    Ref<GameObject> GroundCheck;
    Ref<Rigidbody2D> rigidBody;
    Ref<ParticleSystem> eff;
    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<SkeletonAnimation> normalSkin, pantherSkin, skinRig20, fishAnim;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;

    // Shows the rig that draws the skin and hides the others.
    void SetActiveSkin(Skin skin);
    void HideSkins();
    // The rig of the stored skin becomes skeletonAnimation; SetSkinPlayer shows and dresses it.
    void SetDefaultSkin();
    void SetSkinPlayer();
    void SetAnimation(const std::string& name, bool loop, float time);
    void SwitchAnimation(const std::string& animName, float timeDelay);
    void SetIdle();
    void Jump();
    void Move();
    void Check();
    void PinGroundCheck();
    void StartEff();

private:
    // The player's rig for Skin::SeparateRig(): 0 the normal one, 1..3 the characters'.
    Ref<SkeletonAnimation>& Rig(int separateRig);
    void ShowRig(int separateRig);  // -1: none

    RoutineHandle idleCall_;
    bool jumpPressed_ = false;  // a jump press no physics step has seen yet
};

}  // namespace pk
