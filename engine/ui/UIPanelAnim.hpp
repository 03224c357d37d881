#pragma once
#include <functional>
#include <vector>

#include "engine/ui/UiBehaviour.hpp"

namespace pk {

// Shows and hides a panel with short clips that run on the unscaled clock, so panels
// animate while the game is paused. Show() activates the object and plays the show clip;
// Hide() plays the hide clip, then deactivates the object and calls onHidden. While a panel
// is on its way out its widgets take no pointer events and cannot be clicked.
class UIPanelAnim : public UiBehaviour {
public:
    enum class Clip { None, Pop, Fade, SlideUp, SlideDown };

    Clip showClip = Clip::Pop;
    Clip hideClip = Clip::Pop;
    float showDuration = 0.25f;
    float hideDuration = 0.2f;

    void Show();
    // onHidden runs once the panel is hidden, at once if it already is. A Show() before the
    // hide ends cancels the hide and drops its callbacks.
    void Hide(std::function<void()> onHidden = {});
    void ShowImmediate();
    void HideImmediate();
    // True from Show() until the next Hide(): the panel is shown or on its way in.
    bool isShowing() const;
    bool isPlaying() const { return state_ == State::Showing || state_ == State::Hiding; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    Vec2 visualScale() const override { return {scale_, scale_}; }
    Vec2 visualOffset() const override { return offset_; }
    float visualAlpha() const override { return alpha_; }
    bool blocksInteraction() const override { return state_ == State::Hiding; }

    // The pose of a clip at progress t (0..1) of showing (hiding runs the same clip from 1
    // back to 0 with its own easing).
    struct Pose {
        float scale = 1, alpha = 1;
        Vec2 offset;
    };
    static Pose Evaluate(Clip clip, float t, bool showing);

private:
    enum class State { Hidden, Showing, Shown, Hiding };
    void Apply(Clip clip, float t, bool showing);
    void FinishHide();

    State state_ = State::Shown;
    float elapsed_ = 0;
    float scale_ = 1, alpha_ = 1;
    Vec2 offset_;
    std::vector<std::function<void()>> onHidden_;
};

}  // namespace pk
