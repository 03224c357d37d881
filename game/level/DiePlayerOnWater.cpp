/*
 * Deals damageToGive through HealthManager when the player's collision with it begins.
 */
#include "game/level/DiePlayerOnWater.hpp"

#include "engine/physics/PhysicsTypes.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/PlayerController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(DiePlayerOnWater, [](TypeBuilder<DiePlayerOnWater>& t) {
    t.Field("damageToGive", &DiePlayerOnWater::damageToGive);
});

void DiePlayerOnWater::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    HealthManager::Instance()->HurtPlayer(static_cast<float>(damageToGive));
    // Only the direction flag changes: no knock-back starts, but one already running now pushes
    // toward positive x.
    if (auto* pc = c.gameObject->GetComponent<PlayerController>()) pc->knockFromRight = false;
}

}  // namespace pk
