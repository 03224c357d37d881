#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// A coin: counts once per attempt, adds numberOfCoins x 100 to the attempt's score.
class CoinPickup : public Component {
public:
    Ref<Collider2D> circleCollider2D;
    Ref<GameObject> child;
    std::string starsParticle;  // prefab
    int numberOfCoins = 1;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace pk
