#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The striking face of a hammer, on the hammer's body object with a trigger zone under the
// face. It hurts only a player caught under the face as it comes down: while a collider
// tagged "Rocks" (the spot it strikes, named "DownHammer") is in the zone and the player is
// in the zone too, the player's body meeting the hammer costs damageToGive and knocks it
// back. Brushing the hammer's side, or its face while it is up, does nothing.
class TopHammer : public Component {
public:
    bool deathZone = false;
    bool onZone = false;
    int damageToGive = 5;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace pk
