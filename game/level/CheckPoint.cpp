/*
 * On the player's touch, stores this object's position in LevelManager's static respawn point,
 * which outlives a scene reload, and enables the flag's Animator.
 */
#include "game/level/CheckPoint.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/core/AudioManager.hpp"
#include "game/level/LevelManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CheckPoint, [](TypeBuilder<CheckPoint>& t) { t.Field("flag", &CheckPoint::flag); });

void CheckPoint::OnTriggerEnter2D(Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    Vec2 here = transform()->position();
    // Compared before the assignment below, so touching the current checkpoint again stays silent.
    if (LevelManager::currentPos != here) GameTool::AudioManager::Instance()->Shot("checkPoint");
    LevelManager::currentPos = here;
    if (GameObject* f = flag.Get())
        if (Component* anim = f->GetComponentByName("Animator")) anim->SetEnabled(true);
}

}  // namespace pk
