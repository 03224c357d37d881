#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Collider2D;

// A heart pickup in a level. The player touching it sends it flying to the HUD's heart;
// there it gives, by type: 0 an extra life, 1 full health, 2 two lives for a rewarded advert
// (the game waits, frozen, for the advert's answer, and goes on at once without one).
class LivesCollect : public Component {
public:
    int type = 0;              // scene field "heartType"
    std::string efxParticle;   // prefab spawned where it is collected
    Ref<GameObject> UIm;       // the HUD object "Heart", found at start
    Ref<GameObject> icon;      // what grows in at start (the picture; the trigger keeps its size)
    bool colect = false;       // flying to the HUD
    float speed = 100;         // world units per second of game time
    float advertTimeout = 30;  // real seconds the game waits for the advert's answer at most

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnDestroy() override;

    // Where the HUD heart is seen, in world units (its own position when it is no UI).
    Vec2 TargetPosition() const;
    bool collected() const { return collected_; }
    bool waitingForAdvert() const { return frozen_; }

private:
    void Collect();
    void AdvertHeart();
    void Unfreeze(const char* why);
    Routine AdvertTimeout();
    bool collected_ = false;
    bool frozen_ = false;
    Vec2 iconScale_{1, 1};
};

}  // namespace pk
