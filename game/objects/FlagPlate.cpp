/*
 * Keeps one flag for boxes and one for the player, and sets from their comings and goings both the
 * frame shown and the pressed flag. Objects with other tags are ignored.
 */
#include "game/objects/FlagPlate.hpp"

#include "game/objects/ObjectMotion.hpp"

namespace pk {

void FlagPlate::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go) return;
    if (go->CompareTag("Box")) {
        ShowFrame(Frame01);
        // A flag, not a count: two boxes share it, and the first to leave clears it.
        boxEnter = true;
        ressortdown = true;
    } else if (go->CompareTag("Player")) {
        ShowFrame(Frame01);
        playerEnter = true;
        ressortdown = true;
    }
}

void FlagPlate::OnTriggerExit2D(Collider2D* other) {
    GameObject* go = motion::ObjectOf(other);
    if (!go) return;
    if (go->CompareTag("Player")) {
        playerEnter = false;
        if (!boxEnter) ShowFrame(Frame00);
        ressortdown = false;
    } else if (go->CompareTag("Box")) {
        boxEnter = false;
        if (!playerEnter) ShowFrame(Frame00);
        ressortdown = false;
    }
}

}  // namespace pk
