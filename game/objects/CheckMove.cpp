/*
 * Starts a waiting log by giving it speed when the player enters.
 */
#include "game/objects/CheckMove.hpp"

#include "game/objects/MoveRotate.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CheckMove,
                      [](TypeBuilder<CheckMove>& t) { t.Field("moveRotate", &CheckMove::moveRotate).Required(); });

void CheckMove::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go || !go->CompareTag("Player")) return;
    // Set rather than added to, so entering again does not make the log faster.
    if (moveRotate) moveRotate->speedMove = 1;  // the rolling log may be gone
}

}  // namespace pk
