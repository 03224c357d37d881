#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigPlayer.hpp"
#include "engine/render/Renderer.hpp"

namespace pk {

// Shows a skeletal rig (content/rigs/<rig>.json, docs/rig-format.md) at its object: plays
// animations on tracks, switches skins, and submits every visible attachment as a world
// sprite in the rig's draw order. All attachments share the renderer's sorting layer and
// order, so the submission order keeps them stacked right. Rig data is shared between
// instances (AnimCache).
//
// The rig loads in Awake when `rig` is set (scene files), else in Start or on the first call
// that needs it, so code may add the component and fill the fields before the next frame.
// The pose advances in LateUpdate by game time (real time with unscaledTime) x timeScale.
class SkeletonAnimation : public Renderer {
public:
    using CompleteListener = RigPlayer::CompleteListener;
    using EventListener = RigPlayer::EventListener;

    std::string rig;            // file stem under content/rigs
    std::string skin;           // initial skin; "" = the rig's default
    std::string animationName;  // initial animation on track 0; "" = none
    bool loop = true;
    float timeScale = 1;
    // World units per rig unit. Rigs are authored in world units (100 pixels each), so 1
    // shows a character at its game size; the shop and end panels enlarge it.
    float scale = 1;
    bool flipX = false;  // mirrors about the object's origin
    Color color = Color::White();
    bool unscaledTime = false;  // animate while the game is paused (panels)

    // Loads `rig` now if it is not loaded; false (with the reason logged once) if it cannot be.
    bool Initialize();
    // Shows another rig from its setup pose; the skin and animation fields apply to it.
    // Called from a listener, it takes effect once the animation update is done.
    bool SetRig(const std::string& name);
    bool loaded() const { return player_.loaded(); }

    bool SetSkin(const std::string& name);  // "" = the rig's default skin
    void SetSlotsToSetupPose();
    // Poses the skeleton from the animation state now, rather than at the next LateUpdate.
    void ApplyState();
    // Plays on the track and sets that track's time scale.
    void SetAnimation(int track, const std::string& name, bool loop, float timeScale = 1);
    void CrossFade(int track, const std::string& name, bool loop, float mix);
    void AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    float AnimationDuration(const std::string& name) const;  // 0 when unknown
    std::string CurrentAnimation(int track = 0) const;       // "" when the track is empty
    // Called once at the end of a non-looping animation and at the end of every loop.
    void SetCompleteListener(CompleteListener listener);
    void SetEventListener(EventListener listener);

    // Null until the rig is loaded.
    Skeleton* skeleton() { return player_.skeleton(); }
    const Skeleton* skeleton() const { return player_.skeleton(); }
    AnimationState* state() { return player_.state(); }
    const AnimationState* state() const { return player_.state(); }
    // Rig space -> world: the object's transform, then scale and flip.
    Affine RigToWorld() const;

    void Start() override;
    void LateUpdate() override;
    Bounds2D WorldBounds(const RenderContext& ctx) const override;
    void Submit(DrawList& list, const RenderContext& ctx) const override;

protected:
    void OnAwake() override;

private:
    RigPlayer::Start StartSettings() const { return {skin, animationName, loop, false, color}; }

    RigPlayer player_;
};

}  // namespace pk
