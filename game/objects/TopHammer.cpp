/*
 * The trigger callbacks keep two flags, one for the struck spot and one for the player, and the
 * collision callback reads both to decide whether a contact hurts.
 */
#include "game/objects/TopHammer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/level/HurtPlayerOnContact.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TopHammer, [](TypeBuilder<TopHammer>& t) { t.Field("damageToGive", &TopHammer::damageToGive); });

void TopHammer::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go) return;
    if (go->CompareTag("Rocks")) deathZone = true;
    if (go->CompareTag("Player")) onZone = true;
}

void TopHammer::OnTriggerExit2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go) return;
    if (go->name() == "DownHammer") deathZone = false;
    if (go->CompareTag("Player")) onZone = false;
}

void TopHammer::OnCollisionEnter2D(const Collision2D& c) {
    // Both flags must already be set when the contact begins: a player touching the hammer before
    // then is not hurt until it touches anew.
    if (!c.gameObject || !c.gameObject->CompareTag("Player") || !deathZone || !onZone) return;
    HurtPlayerOnContact::HitPlayer(c.gameObject, transform()->position(), static_cast<float>(damageToGive));
}

}  // namespace pk
