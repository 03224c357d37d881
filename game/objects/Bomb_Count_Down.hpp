#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "game/core/ListenerToken.hpp"

namespace pk {

class AnimatorComponent;
class PlayerController;

// The fuse bomb. Dormant while disabled; enabling it (its arming zone, or the enemy that
// carries it) lights the fuse. It blinks faster as the fuse burns down, and when the fuse
// runs out it throws every body within distanceToBomb outward and, through 44 rays that
// stop at the first solid thing they meet, hurts and knocks back a player it can see.
class Bomb_Count_Down : public Component {
public:
    float Power = 10;
    Ref<AnimatorComponent> animator;  // taken on start
    bool check = true;                // sound effects on (follows ActiveAudio)
    float time = 0.3f;                // the current blink interval
    float timeLeft = 3;               // the fuse, seconds
    std::string deathEffect;          // prefab spawned at the blast
    Ref<PlayerController> Player;     // taken on start
    int pointsOnDeath = 100;
    int damageToGive = 1;
    float distanceToBomb = 5;  // reach of the push and of the damage rays
    // Beyond the original fields: shown for a moment on every blink, so the blinking that
    // speeds up is seen as well as heard (optional).
    Ref<GameObject> blinkLight;

    // The push falls to nothing at this distance, however far the push reaches.
    static constexpr float kPushFade = 70;
    static constexpr int kRayCount = 44;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    bool exploded() const { return exploded_; }

private:
    Routine BlinkLoop();
    Routine Flash();
    void Explode();
    void Push(Vec2 centre);
    void DamageRays(Vec2 centre);
    bool IsOwn(const Collider2D* c) const;

    GameTool::ListenerToken audio_;
    bool exploded_ = false;
};

}  // namespace pk
