#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class EnemyHealthManager;
class EnemyLook;

// The contact rules of a rolling enemy. A player landing on top (the collision's contact
// points, taken together, at least 0.5 above the enemy's centre) stomps it and bounces; one
// touching it lower down is hurt and knocked away. Each collision gets one of the two, once.
// A hazard ("Dangers") that runs into it hurts it.
class RoudEnemy_Hurt : public Component {
public:
    int damageToGiveToEnemy = 5;
    int damageToGiveToPlayer = 1;
    float bounceOnEnemy = 14;
    float RoundEnemyPosX = 0, RoundEnemyPosY = 0;  // at the last physics step
    float hitPoint_x = 0, hitPoint_y = 0;          // where the last player collision met it
    Ref<GameObject> player;

    // How far above the enemy's centre a contact must be to count as a landing on top.
    static constexpr float kTopLine = 0.5f;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    EnemyHealthManager* Health() const;
    // An enemy with several colliders hears one collision once per collider pair.
    bool FirstThisStep(const GameObject* other);

    Ref<EnemyHealthManager> health_;
    Ref<EnemyLook> look_;
    const GameObject* lastOther_ = nullptr;
    double lastStep_ = -1;
};

}  // namespace pk
