/*
 * Keeps one flag for the player and one for the ground, set and cleared as they enter and leave
 * the trigger. Each such entry runs Test, so the order of arrival does not matter; damage follows
 * when both flags are set.
 */
#include "game/level/CheckTroncDamePlayer.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/AudioManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/PlayerController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CheckTroncDamePlayer, nullptr);

void CheckTroncDamePlayer::OnTriggerEnter2D(Collider2D* other) {
    if (other->CompareTag("Player")) {
        checkPlayer = true;
        // The collider may sit on a child, while Test looks for PlayerController on the body's
        // object.
        player_ = Ref<GameObject>(other->attachedRigidbody() ? other->attachedRigidbody()->gameObject()
                                                             : other->gameObject());
        Test();
    } else if (other->CompareTag("Ground")) {
        checkBot = true;
        Test();
    }
}

void CheckTroncDamePlayer::OnTriggerExit2D(Collider2D* other) {
    if (other->CompareTag("Player"))
        checkPlayer = false;
    else if (other->CompareTag("Ground"))
        checkBot = false;
}

void CheckTroncDamePlayer::Test() {
    if (!checkPlayer || !checkBot) return;
    GameTool::AudioManager::Instance()->Shot("dameSfx");
    HealthManager::Instance()->HurtPlayer(5);
    // Restarts the knockback at its full length.
    if (GameObject* p = player_.Get())
        if (auto* pc = p->GetComponent<PlayerController>()) pc->knockbackCounter = pc->knockbackLength;
}

}  // namespace pk
