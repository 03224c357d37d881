/*
 * Each trigger entry by a collider tagged Enemy passes damageToGive to the EnemyHealthManager on
 * that collider's own object; staying inside costs nothing further.
 */
#include "game/enemies/HurtEnemy.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/enemies/EnemyHealthManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(HurtEnemy, [](TypeBuilder<HurtEnemy>& t) { t.Field("damageToGive", &HurtEnemy::damageToGive); });

void HurtEnemy::OnTriggerEnter2D(Collider2D* other) {
    if (!other->CompareTag("Enemy")) return;
    if (auto* health = other->gameObject()->GetComponent<EnemyHealthManager>()) health->giveDamage(damageToGive);
}

}  // namespace pk
