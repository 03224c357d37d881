#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// A coin: counts once per attempt, adds numberOfCoins x 100 to the attempt's score. One taken
// before a death stays taken after the respawn (its coins are carried over).
class CoinPickup : public Component {
public:
    Ref<Collider2D> circleCollider2D;
    Ref<GameObject> child;
    std::string starsParticle;  // prefab
    int numberOfCoins = 1;
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Take();
};

}  // namespace pk
