#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigPlayer.hpp"
#include "engine/ui/Graphic.hpp"

namespace pk {

// A skeletal rig shown on a UI canvas: the same controls as SkeletonAnimation, but drawn in
// canvas pixels at the widget's pivot, in the canvas order like an image. Rig units are world
// units (100 pixels each), so `scale` 1 shows a character at its game size on a 1920x1080
// canvas. Panels animate while the game is paused, hence real time by default.
class SkeletonGraphic : public Graphic {
public:
    using CompleteListener = RigPlayer::CompleteListener;

    std::string rig;            // file stem under content/rigs
    std::string skin;           // initial skin; "" = the rig's default
    std::string animationName;  // initial animation on track 0; "" = none
    bool loop = true;
    float timeScale = 1;
    float scale = 1;  // canvas pixels per rig pixel
    bool flipX = false;
    bool unscaledTime = true;

    SkeletonGraphic() { raycastTarget = false; }

    // Loads `rig` now if it is not loaded; false (with the reason logged once) if it cannot be.
    bool Initialize();
    // Shows another rig from its setup pose; the skin and animation fields apply to it.
    // Called from a listener, it takes effect once the animation update is done.
    bool SetRig(const std::string& name);
    bool loaded() const { return player_.loaded(); }

    bool SetSkin(const std::string& name);  // "" = the rig's default skin
    void SetSlotsToSetupPose();
    void SetAnimation(int track, const std::string& name, bool loop, float timeScale = 1);
    void AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void CrossFade(int track, const std::string& name, bool loop, float mix);
    void ClearTrack(int track);
    float AnimationDuration(const std::string& name) const;  // 0 when unknown
    std::string CurrentAnimation(int track = 0) const;       // "" when the track is empty
    bool HasAnimation(const std::string& name) const;
    // Called once at the end of a non-looping animation and at the end of every loop.
    void SetCompleteListener(CompleteListener listener);

    // Null until the rig is loaded.
    Skeleton* skeleton() { return player_.skeleton(); }
    const Skeleton* skeleton() const { return player_.skeleton(); }
    AnimationState* state() { return player_.state(); }
    const AnimationState* state() const { return player_.state(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Submit(const UiDrawContext& ctx) override;

private:
    RigPlayer::Start StartSettings() const { return {skin, animationName, loop, true, Color::White()}; }

    RigPlayer player_;
};

}  // namespace pk
