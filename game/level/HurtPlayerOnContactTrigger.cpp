/*
 * Applies HurtPlayerOnContact's damage rule when the player enters a trigger.
 */
#include "game/level/HurtPlayerOnContactTrigger.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/HurtPlayerOnContact.hpp"

namespace pk {

PK_REGISTER_COMPONENT(HurtPlayerOnContactTrigger, [](TypeBuilder<HurtPlayerOnContactTrigger>& t) {
    t.Field("damageToGive", &HurtPlayerOnContactTrigger::damageToGive);
});

void HurtPlayerOnContactTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    // A trigger reports a collider, perhaps on a child; the body's object is where HitPlayer
    // expects PlayerController and the position.
    GameObject* player = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    HurtPlayerOnContact::HitPlayer(player, transform()->position(), static_cast<float>(damageToGive));
}

}  // namespace pk
