/*
 * Takes damage for an enemy and carries out its death once. giveDamage lowers the health and calls
 * CheckHeath, which at 0 or below plays the sounds, makes the player laugh, adds the point, spawns
 * the effect and destroys the object.
 */
#include "game/enemies/EnemyHealthManager.hpp"

#include "engine/input/Input.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(EnemyHealthManager, [](TypeBuilder<EnemyHealthManager>& t) {
    t.Field("enemyHealth", &EnemyHealthManager::enemyHealth).Field("deathEffect", &EnemyHealthManager::deathEffect);
});

void EnemyHealthManager::Start() { player = Ref<PlayerController>(LevelManager::Instance()->GetPlayer()); }

void EnemyHealthManager::giveDamage(int damageToGive) {
    if (Posted) return;
    // Health may drop below 0: 3 less 2 leaves 1, and another 2 leaves -1, which counts as dead.
    enemyHealth -= damageToGive;
    CheckHeath();
}

void EnemyHealthManager::CheckHeath() {
    if (enemyHealth > 0 || Posted) return;
    // Set before the rewards, so further hits cannot grant them again.
    Posted = true;
    GameTool::AudioManager::Instance()->Shot("enemyDeath");
    GameTool::AudioManager::Instance()->Shot("yeah");
    if (!player) player = Ref<PlayerController>(LevelManager::Instance()->GetPlayer());  // died before its Start
    if (PlayerController* pc = player.Get()) pc->SwitchAnimation("laugh", 1);
    LevelManager::Instance()->AddPointsOnce(gameObject(), 1);
    if (!deathEffect.empty())
        if (GameObject* fx = engine().Instantiate(deathEffect, transform()->position())) engine().Destroy(fx, 1.0f);
    // The settings toggle shows the stored value as its switched-on state: on means vibrate.
    if (GameData::Vibration()) Input::Get().Vibrate(200);
    engine().Destroy(gameObject());
}

}  // namespace pk
