/*
 * Turns collisions into damage: a Dangers object hurts this enemy, while a player either stomps it
 * or is hurt, depending on the height of the contact. FixedUpdate records the centre that
 * OnCollisionEnter2D measures against. FirstThisStep filters out repeated reports of a collision
 * before damage is dealt.
 */
#include "game/enemies/RoudEnemy_Hurt.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/UIManager.hpp"
#include "game/enemies/EnemyHealthManager.hpp"
#include "game/enemies/EnemyLook.hpp"
#include "game/level/HurtPlayerOnContact.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RoudEnemy_Hurt, [](TypeBuilder<RoudEnemy_Hurt>& t) {
    t.Field("damageToGiveToEnemy", &RoudEnemy_Hurt::damageToGiveToEnemy)
        .Field("damageToGiveToPlayer", &RoudEnemy_Hurt::damageToGiveToPlayer)
        .Field("bounceOnEnemy", &RoudEnemy_Hurt::bounceOnEnemy)
        .RequireComponent<EnemyHealthManager>("no EnemyHealthManager on its object to hurt");
});

namespace {
// The end-of-level page (won or lost, or the freed skin's page before it) is up: play is over.
bool EndPanelShown() {
    if (!GameTool::UIManager::HasInstance()) return false;
    const std::string page = GameTool::UIManager::Instance()->GetCurrentPage();
    return page == "CompletedPage" || page == "NewSkinCagePage";
}
}  // namespace

void RoudEnemy_Hurt::Awake() {
    health_ = Ref<EnemyHealthManager>(GetComponent<EnemyHealthManager>());
    look_ = Ref<EnemyLook>(GetComponentInChildren<EnemyLook>(true));
    // Recorded here too, so a collision before the first FixedUpdate has a real centre to compare
    // with.
    Vec2 p = transform()->position();
    RoundEnemyPosX = p.x;
    RoundEnemyPosY = p.y;
}

void RoudEnemy_Hurt::FixedUpdate() {
    Vec2 p = transform()->position();
    RoundEnemyPosX = p.x;
    RoundEnemyPosY = p.y;
}

EnemyHealthManager* RoudEnemy_Hurt::Health() const { return health_.Get(); }

// A repeat must match both the object and the step, so the same player counts again in a later
// step. lastOther_ is only compared, never dereferenced.
bool RoudEnemy_Hurt::FirstThisStep(const GameObject* other) {
    double step = Time::fixedTime();
    if (other == lastOther_ && step == lastStep_) return false;
    lastOther_ = other;
    lastStep_ = step;
    return true;
}

void RoudEnemy_Hurt::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject;
    EnemyHealthManager* health = Health();
    if (!other || !health || health->Posted) return;
    if (other->CompareTag("Dangers")) {
        if (FirstThisStep(other)) health->giveDamage(damageToGiveToEnemy);
        return;
    }
    if (!other->CompareTag("Player") || c.contacts.empty() || EndPanelShown()) return;
    // Asked last, so a report without contact points does not use up the step and a later one can
    // still count.
    if (!FirstThisStep(other)) return;
    player = Ref<GameObject>(other);
    // One verdict for the whole collision: where its contact points lie together.
    Vec2 at{0, 0};
    for (const ContactPoint2D& p : c.contacts) at = at + p.point;
    // Contacts at y 2.2 and 3.0 give 2.6; with the centre at 2.0 the line is 2.5, so this is a
    // stomp although one point lies below it.
    at = at * (1.0f / static_cast<float>(c.contacts.size()));
    hitPoint_x = at.x;
    hitPoint_y = at.y;
    if (hitPoint_y >= RoundEnemyPosY + kTopLine) {
        if (EnemyLook* look = look_.Get()) look->Squash();
        health->giveDamage(damageToGiveToEnemy);
        // Sets the upward speed outright, so the bounce is the same however fast the player fell;
        // sideways speed is kept.
        if (Rigidbody2D* body = c.rigidbody) body->SetVelocity({body->velocity().x, bounceOnEnemy});
    } else {
        HurtPlayerOnContact::HitPlayer(other, {RoundEnemyPosX, RoundEnemyPosY},
                                       static_cast<float>(damageToGiveToPlayer));
    }
}

}  // namespace pk
