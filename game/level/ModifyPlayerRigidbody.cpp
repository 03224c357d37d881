/*
 * Changes the player's linear drag in steps: 1.5 on entry, 1.0 while inside, and 2.5 once waitTime
 * has passed after leaving.
 */
#include "game/level/ModifyPlayerRigidbody.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ModifyPlayerRigidbody, [](TypeBuilder<ModifyPlayerRigidbody>& t) {
    t.Field("player", &ModifyPlayerRigidbody::player).Field("waitTime", &ModifyPlayerRigidbody::waitTime);
});

namespace {
Rigidbody2D* BodyOf(Collider2D* c) { return c->attachedRigidbody(); }
}  // namespace

void ModifyPlayerRigidbody::OnTriggerEnter2D(Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    if (Rigidbody2D* rb = BodyOf(other)) rb->SetLinearDrag(1.5f);
}

void ModifyPlayerRigidbody::OnTriggerStay2D(Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    // Replaces the entry value as soon as the first stay event arrives.
    if (Rigidbody2D* rb = BodyOf(other)) rb->SetLinearDrag(1.0f);
}

void ModifyPlayerRigidbody::OnTriggerExit2D(Collider2D* other) {
    if (!other->CompareTag("Player")) return;
    // Keeps one restore pending: leaving again within waitTime restarts the wait.
    StopRoutine(restore_);
    restore_ = StartRoutine(RestoreLater());
}

Routine ModifyPlayerRigidbody::RestoreLater() {
    co_await WaitSeconds(waitTime);
    // Works on the player field, not on the collider that left, and looks the object up after the
    // wait because it may be gone.
    if (GameObject* p = player.Get())
        if (auto* rb = p->GetComponent<Rigidbody2D>()) rb->SetLinearDrag(2.5f);
}

}  // namespace pk
