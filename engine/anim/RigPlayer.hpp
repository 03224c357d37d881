#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimCache.hpp"
#include "engine/anim/skeleton/AnimationState.hpp"
#include "engine/anim/skeleton/Skeleton.hpp"

namespace pk {

class Engine;
struct AtlasSprite;
class SpriteAtlas;

// What a component showing a rig holds, whatever it draws on: the rig read through the cache,
// its skeleton and animation state, tracks, skins and listeners, and a rig swap asked for from
// a listener, held back until the update is done. SkeletonAnimation draws it in the world,
// SkeletonGraphic on a UI canvas.
class RigPlayer {
public:
    using CompleteListener = std::function<void(const std::string& animation, int loopCount)>;
    using EventListener = std::function<void(const std::string& event, const EventKey& key)>;

    // What a freshly loaded rig starts with.
    struct Start {
        const std::string& skin;       // "" = the rig's default
        const std::string& animation;  // on track 0; "" = none
        bool loop;
        bool warnMissingSkin;  // log a skin the rig does not have
        Color tint;            // of the first pose
    };

    // Loads content/rigs/<rig>.json and poses it, unless a rig is loaded; false (the reason
    // logged once per name, "<kind> on <object>: ...") when it cannot be.
    bool Ensure(Engine& engine, const std::string& rig, const char* kind, const std::string& object,
                const Start& start);
    // Forgets the rig (a new name loads on the next Ensure).
    void Drop();
    bool loaded() const { return asset_ != nullptr; }

    bool SetSkin(const std::string& name);  // "" = the rig's default skin
    void SetSlotsToSetupPose();
    void SetAnimation(int track, const std::string& name, bool loop, float timeScale);
    void CrossFade(int track, const std::string& name, bool loop, float mix);
    void AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    float AnimationDuration(const std::string& name) const;  // 0 when unknown
    bool HasAnimation(const std::string& name) const;
    std::string CurrentAnimation(int track) const;  // "" when the track is empty
    void SetCompleteListener(CompleteListener listener);
    void SetEventListener(EventListener listener);

    // True while the state updates: the swap to `name` waits for Update to hand it back.
    bool DeferRig(const std::string& name);
    // Advances the animations by dt; returns a rig a listener asked for meanwhile.
    std::optional<std::string> Update(float dt);
    // Poses the skeleton from the state, tinted.
    void Pose(Color color);

    // The attachments of the last pose in draw order (rig space); null before one.
    const std::vector<SkeletonDrawItem>* drawn() const { return drawn_; }
    SpriteId SpriteIdOf(const SkeletonDrawItem& item) const;
    // The item's sprite in the atlas; null (reported once per sprite) when the art lacks it.
    const AtlasSprite* SpriteOf(const SpriteAtlas& atlas, const SkeletonDrawItem& item) const;

    Skeleton* skeleton() { return skeleton_.get(); }
    const Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() { return state_.get(); }
    const AnimationState* state() const { return state_.get(); }

private:
    void OnNotice(const AnimationNotice& n);

    std::shared_ptr<const RigAsset> asset_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    const std::vector<SkeletonDrawItem>* drawn_ = nullptr;  // owned by skeleton_
    // Shared so that a listener may replace itself while it runs, without copying per call.
    std::shared_ptr<CompleteListener> onComplete_;
    std::shared_ptr<EventListener> onEvent_;
    std::string failedRig_;  // the rig name that last failed, so it is reported once
    bool updating_ = false, rigPending_ = false;
    std::string pendingRig_;
    mutable std::vector<uint8_t> warnedMissing_;  // by sprite index
};

}  // namespace pk
