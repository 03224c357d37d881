/*
 * Turns a collision with the player into HitPlayer, the static rule that trigger-based hazards
 * also use. It sets the knock-back fields that PlayerController consumes in its physics step.
 */
#include "game/level/HurtPlayerOnContact.hpp"

#include "engine/physics/PhysicsTypes.hpp"
#include "game/core/AudioManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/PlayerController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(HurtPlayerOnContact, [](TypeBuilder<HurtPlayerOnContact>& t) {
    t.Field("damageToGive", &HurtPlayerOnContact::damageToGive);
});

void HurtPlayerOnContact::HitPlayer(GameObject* player, Vec2 sourcePos, float damage) {
    GameTool::AudioManager::Instance()->Shot("dameSfx");
    HealthManager::Instance()->HurtPlayer(damage);
    if (auto* pc = player->GetComponent<PlayerController>()) {
        pc->knockbackCounter = pc->knockbackLength;
        // A player at x 3 hit from x 5 gets true and is pushed toward negative x.
        pc->knockFromRight = player->transform()->position().x < sourcePos.x;
    }
}

void HurtPlayerOnContact::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject && c.gameObject->CompareTag("Player"))
        HitPlayer(c.gameObject, transform()->position(), static_cast<float>(damageToGive));
}

}  // namespace pk
