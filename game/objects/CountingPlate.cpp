/*
 * Keeps a list of the accepted colliders inside the trigger and derives the pressed flag from
 * whether it is empty.
 */
#include "game/objects/CountingPlate.hpp"

#include <algorithm>

#include "engine/physics/Collider2D.hpp"

namespace pk {

void CountingPlate::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !Accepts(other)) return;
    // Must be tested before the insert below, or the first arrival would not find the list empty.
    if (colliders.empty()) {
        PlayPushed();
        ressortdown = true;
    }
    if (std::find(colliders.begin(), colliders.end(), other) == colliders.end()) colliders.emplace_back(other);
}

void CountingPlate::OnTriggerExit2D(Collider2D* other) {
    if (!other || !Accepts(other)) return;
    auto it = std::find(colliders.begin(), colliders.end(), other);
    // An object with two accepted colliders holds two entries, so both must leave.
    if (it != colliders.end()) colliders.erase(it);
    if (colliders.empty()) {
        PlayReleased();
        ressortdown = false;
    }
}

}  // namespace pk
