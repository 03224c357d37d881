#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

class AnimatorComponent;
class BoxCollider2D;
class SkeletonAnimation;
class SpriteRenderer;

// A caged character in skin skinId, freed when the player touches the cage: the cage bursts
// open (animator trigger "Action", sound "destroyCage"), the player hops out of it, and a
// skin the player does not own yet is recorded for the end of the level in
// LevelManager::skinIDRescue, where the rescued-skin page offers it. The cage is dressed in
// the level's theme: renderers 0 and 1 of listImg get sprites 0 and 1 of the theme's five,
// 2 and 3 sprite 2, 4 and 5 sprite 3, 6 and 7 sprite 4.
class Cages : public Component {
public:
    static constexpr float kHopSpeed = 25;

    Ref<AnimatorComponent> animator;
    Ref<BoxCollider2D> collider2D;  // the trigger that frees it
    Ref<BoxCollider2D> collider;    // the cage's solid body
    bool isOpend = false;
    Ref<SkeletonAnimation> skeletonAnimation;
    int skinId = 0;
    std::vector<std::string> factory, jumgle;  // five sprites each
    std::vector<Ref<SpriteRenderer>> listImg;  // eight
    Ref<GameObject> hepl;
    // The rig that shows each Skin::SeparateRig(): the normal one, then skins 19, 20, 21.
    std::vector<std::string> rigs{"player", "player19", "player20", "player21"};
    // The animator state in which the freed character laughs (Smile); "" for never.
    std::string smileState = "Open";

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // The freed character laughs: "laugh" looping on track 0 and the sound "rescueSmile".
    void Smile();
    // Dresses the caged character in the skin (the two-digit rig skin, or its own rig).
    void DressCharacter();
    void DressCage();

private:
    bool smiled_ = false;
};

}  // namespace pk
