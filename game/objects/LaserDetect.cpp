/*
 * Listens to one laser and answers a hit on the player with damage and a knockback. Once that
 * damage has killed the player, it stops listening and switches the beam off.
 */
#include "game/objects/LaserDetect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/objects/SpriteBasedLaser.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LaserDetect, [](TypeBuilder<LaserDetect>& t) {
    t.Field("damageToGive", &LaserDetect::damageToGive).Field("allLasersInScene", &LaserDetect::allLasersInScene);
});

void LaserDetect::Start() {
    SpriteBasedLaser* laser = allLasersInScene.Get();
    if (!laser) return;
    listener_ = laser->AddHitListener([this](const LaserHit& hit) {
        PlayerController* pc = LevelManager::Instance()->player.Get();
        if (!pc || !hit.collider) return;
        // A hit on a child collider is traced to the object holding its body, so it still matches
        // the player; a collider without a body stands for its own object.
        GameObject* hitObj = hit.collider->attachedRigidbody() ? hit.collider->attachedRigidbody()->gameObject()
                                                               : hit.collider->gameObject();
        if (hitObj != pc->gameObject()) return;
        HealthManager::Instance()->HurtPlayer(static_cast<float>(damageToGive));
        pc->knockbackCounter = pc->knockbackLength;
        // Pushed away from where the beam comes from.
        pc->knockFromRight = pc->transform()->position().x < allLasersInScene->transform()->position().x;
        if (HealthManager::Instance()->isDead) {
            allLasersInScene->RemoveHitListener(listener_);
            allLasersInScene->SetLaserState(false);
        }
    });
    // In the scenes with these two build indices the laser is not switched on here.
    int idx = engine().scenes().activeScene().buildIndex;
    if (idx != 101 && idx != 131) laser->SetLaserState(true);
}

void LaserDetect::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (SpriteBasedLaser* l = allLasersInScene.Get()) l->RemoveHitListener(listener_);
}

}  // namespace pk
