#include "game/objects/LaserDetect.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/objects/SpriteBasedLaser.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LaserDetect, [](TypeBuilder<LaserDetect>& t) {
    t.Field("damageToGive", &LaserDetect::damageToGive)
        .Field("allLasersInScene", &LaserDetect::allLasersInScene)
        .Required();
});

// Out of the beam on the side the player's centre is on, measured from where the beam
// touches it: a beam from above pushes a player hit left of centre to the left, a beam from
// the side pushes it on along the beam. Dead centre, away from the emitter; right under it, left.
bool LaserDetect::KnockFromRight(Vec2 player, Vec2 hitPoint, Vec2 emitter) {
    constexpr float kCentre = 0.01f;
    if (std::fabs(player.x - hitPoint.x) > kCentre) return player.x < hitPoint.x;
    if (std::fabs(player.x - emitter.x) > kCentre) return player.x < emitter.x;
    return true;
}

void LaserDetect::Start() {
    SpriteBasedLaser* laser = allLasersInScene.Get();
    if (!laser) return;
    listener_ = laser->AddHitListener([this](const LaserHit& hit) {
        PlayerController* pc = LevelManager::Instance()->player.Get();
        if (!pc || !hit.collider) return;
        GameObject* hitObj = hit.collider->attachedRigidbody() ? hit.collider->attachedRigidbody()->gameObject()
                                                               : hit.collider->gameObject();
        if (hitObj != pc->gameObject()) return;
        HealthManager::Instance()->HurtPlayer(static_cast<float>(damageToGive));
        pc->knockbackCounter = pc->knockbackLength;
        pc->knockFromRight =
            KnockFromRight(pc->transform()->position(), hit.point, allLasersInScene->transform()->position());
        if (HealthManager::Instance()->isDead) {
            allLasersInScene->RemoveHitListener(listener_);
            allLasersInScene->SetLaserState(false);
        }
    });
    int idx = engine().scenes().activeScene().buildIndex;
    if (idx != 101 && idx != 131) laser->SetLaserState(true);
}

void LaserDetect::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (SpriteBasedLaser* l = allLasersInScene.Get()) l->RemoveHitListener(listener_);
}

}  // namespace pk
