/*
 * Dresses a caged character and its cage at the start, then frees the character once. The trigger
 * handler does all the work of opening in one go, except the laugh. That waits for the cage's
 * animator: Update polls it until it reaches smileState, so the laugh keeps time with the
 * animation. Two flags keep the order: isOpend lets polling begin and blocks a second opening, and
 * smiled_ ends the polling.
 */
#include "game/objects/Cages.hpp"

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Skin.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/SetupLevel.hpp"

namespace pk {

namespace {
constexpr size_t kThemeSprites = 5;
constexpr size_t kRenderers = 8;
// Which of the theme's five sprites each of the eight renderers shows.
constexpr size_t kSpriteOf[kRenderers] = {0, 1, 2, 2, 3, 3, 4, 4};
}  // namespace

PK_REGISTER_COMPONENT(Cages, [](TypeBuilder<Cages>& t) {
    t.Field("animator", &Cages::animator)
        .Required()
        .Field("collider2D", &Cages::collider2D)
        .Required()
        .Field("collider", &Cages::collider)
        .Required()
        .Field("skeletonAnimation", &Cages::skeletonAnimation)
        .Required()
        .Field("skinId", &Cages::skinId)
        .Field("factory", &Cages::factory)
        .Field("jumgle", &Cages::jumgle)
        .Field("listImg", &Cages::listImg)
        .Required()
        .Field("hepl", &Cages::hepl)
        .Field("rigs", &Cages::rigs)
        .Field("smileState", &Cages::smileState)
        .Check([](const Cages& c, LinkProblems& out) {
            if (!Skin::IsValid(c.skinId))
                out.Add("skinId", "must be a skin index from 0 to " + std::to_string(Skin::Count - 1));
            if (c.factory.size() != kThemeSprites) out.Add("factory", "needs five sprites");
            if (c.jumgle.size() != kThemeSprites) out.Add("jumgle", "needs five sprites");
            if (c.listImg.size() != kRenderers) out.Add("listImg", "needs eight sprite renderers");
            if (c.rigs.size() != static_cast<size_t>(Skin::RigCount))
                out.Add("rigs", "needs one rig per Skin rig (four)");
        });
});

void Cages::Start() {
    DressCharacter();
    if (GameObject* h = hepl.Get()) h->SetActive(true);
    DressCage();
}

void Cages::DressCharacter() {
    SkeletonAnimation* anim = skeletonAnimation.Get();
    if (!anim) return;
    const Skin skin(skinId);
    size_t rig = static_cast<size_t>(skin.SeparateRig());
    if (rig < rigs.size() && anim->rig != rigs[rig]) {
        // Cleared before the rig is changed, so that the old rig's skin name is not carried over
        // to a rig that does not use it.
        if (!skin.IsRigSkin()) anim->skin.clear();  // a character of its own: its own default look
        anim->SetRig(rigs[rig]);
    }
    if (skin.IsRigSkin()) anim->SetSkin(skin.RigName());
    // A new skin shows fully only once the slots are back in their setup pose; applying the state
    // afterwards restores what the current animation sets on them.
    anim->SetSlotsToSetupPose();
    anim->ApplyState();
}

void Cages::DressCage() {
    const auto& sprites = SetupLevel::Instance()->typeMap == TypeMap::Factory ? factory : jumgle;
    // The table reaches index 4, so a shorter list would be read past its end; the cage then keeps
    // the sprites it has.
    if (sprites.size() < kThemeSprites) return;
    for (size_t i = 0; i < listImg.size() && i < kRenderers; ++i)
        if (SpriteRenderer* r = listImg[i].Get()) r->SetSprite(sprites[kSpriteOf[i]]);
}

void Cages::Update() {
    if (!isOpend || smiled_ || smileState.empty()) return;
    AnimatorComponent* a = animator.Get();
    if (a && a->animator() && a->animator()->IsInState(smileState)) Smile();
}

void Cages::OnTriggerEnter2D(Collider2D* other) {
    GameObject* player = other ? other->gameObject() : nullptr;
    if (isOpend || !player || !player->CompareTag("Player")) return;
    if (GameObject* h = hepl.Get()) h->SetActive(false);
    isOpend = true;
    const Skin skin(skinId);
    // For a skin already owned, skinIDRescue is left untouched, so an earlier rescue in the level
    // is not overwritten.
    if (!GameData::IsUnlockedSkin(skin.index())) LevelManager::Instance()->skinIDRescue = skin.index();
    if (AnimatorComponent* a = animator.Get()) a->SetTrigger("Action");
    GameTool::AudioManager::Instance()->Shot("destroyCage");
    // Both go: the trigger has done its work, and the solid body would otherwise still block the
    // way.
    if (BoxCollider2D* c = collider2D.Get()) c->SetEnabled(false);
    if (BoxCollider2D* c = collider.Get()) c->SetEnabled(false);
    // Only the vertical speed is replaced: a player moving at (4, -10) leaves at (4, 25).
    if (Rigidbody2D* body = other->attachedRigidbody()) body->SetVelocity({body->velocity().x, kHopSpeed});
}

void Cages::Smile() {
    // The state lasts for many frames; without this flag Update would restart the laugh and its
    // sound in each of them.
    smiled_ = true;
    if (SkeletonAnimation* anim = skeletonAnimation.Get()) anim->SetAnimation(0, "laugh", true, 1);
    GameTool::AudioManager::Instance()->Shot("rescueSmile");
}

}  // namespace pk
