/*
 * Plays a panel's show and hide clips as a small state machine. Show and Hide choose the state and
 * reset the clock, Update advances it, and Apply stores the pose from Evaluate in scale_, alpha_
 * and offset_, which the layout reads through the visual getters. Each way of ending a hide goes
 * through FinishHide, which restores the rest pose, deactivates the object and then runs the
 * waiting callbacks.
 */
#include "engine/ui/UIPanelAnim.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"

PK_ENUM_NAMES(pk::UIPanelAnim::Clip, {{"None", pk::UIPanelAnim::Clip::None},
                                      {"Pop", pk::UIPanelAnim::Clip::Pop},
                                      {"Fade", pk::UIPanelAnim::Clip::Fade},
                                      {"SlideUp", pk::UIPanelAnim::Clip::SlideUp},
                                      {"SlideDown", pk::UIPanelAnim::Clip::SlideDown}});

namespace pk {

namespace {
constexpr float kSlide = 240;     // canvas pixels a sliding panel travels
constexpr float kPopFrom = 0.8f;  // a popping panel starts at this scale
}  // namespace

// For a hide, t runs from 1 down to 0, so 1 - t is the share of the hide already played. A quarter
// of the way in, t is 0.75 and alpha is 1 - 0.25 * 0.25 = 0.9375.
UIPanelAnim::Pose UIPanelAnim::Evaluate(Clip clip, float t, bool showing) {
    t = std::clamp(t, 0.0f, 1.0f);
    Pose p;
    if (clip == Clip::None) return p;
    // Coming in decelerates (with a little overshoot for the pop); going out accelerates.
    float fade = showing ? ease::Evaluate(Ease::OutQuad, t) : 1 - ease::Evaluate(Ease::InQuad, 1 - t);
    p.alpha = fade;
    switch (clip) {
        case Clip::Pop: {
            float s = showing ? ease::Evaluate(Ease::OutBack, t) : 1 - ease::Evaluate(Ease::InQuad, 1 - t);
            // Maps s from 0..1 to 0.8..1; an overshoot of s = 1.1 gives a scale of 1.02.
            p.scale = kPopFrom + (1 - kPopFrom) * s;
            break;
        }
        case Clip::SlideUp:
        case Clip::SlideDown: {
            float s = showing ? ease::Evaluate(Ease::OutCubic, t) : 1 - ease::Evaluate(Ease::InCubic, 1 - t);
            // SlideUp rises into place from below (y grows downwards) and leaves upwards.
            float from = clip == Clip::SlideUp ? kSlide : -kSlide;
            // A SlideUp show goes from y = 240 to 0, and its hide from 0 to -240.
            p.offset = {0, showing ? from * (1 - s) : -from * (1 - s)};
            break;
        }
        default:
            break;
    }
    return p;
}

bool UIPanelAnim::isShowing() const {
    // state_ starts as Shown even for an object that begins inactive, so activeSelf has to be
    // asked too, or the first Show() would return early.
    return (state_ == State::Showing || state_ == State::Shown) && gameObject()->activeSelf();
}

void UIPanelAnim::OnEnable() {
    // Switched on from outside after a hide: it is simply shown.
    if (state_ == State::Hidden) state_ = State::Shown;
}

void UIPanelAnim::Apply(Clip clip, float t, bool showing) {
    Pose p = Evaluate(clip, t, showing);
    scale_ = p.scale;
    alpha_ = p.alpha;
    offset_ = p.offset;
}

void UIPanelAnim::Show() {
    if (isShowing()) return;
    onHidden_.clear();
    elapsed_ = 0;
    if (showClip == Clip::None || showDuration <= 0) {
        ShowImmediate();
        return;
    }
    // State and first pose are set before activation, so OnEnable does not find Hidden and turn it
    // into Shown, and the panel does not appear at full size first.
    state_ = State::Showing;
    Apply(showClip, 0, true);
    gameObject()->SetActive(true);
}

void UIPanelAnim::ShowImmediate() {
    onHidden_.clear();
    state_ = State::Shown;
    Apply(Clip::None, 1, true);
    gameObject()->SetActive(true);
}

void UIPanelAnim::Hide(std::function<void()> onHidden) {
    if (onHidden) onHidden_.push_back(std::move(onHidden));
    // A second Hide() only adds its callback; the running clip is not restarted.
    if (state_ == State::Hiding) return;
    if (!gameObject()->activeInHierarchy() || hideClip == Clip::None || hideDuration <= 0) {
        FinishHide();
        return;
    }
    state_ = State::Hiding;
    elapsed_ = 0;
}

void UIPanelAnim::HideImmediate() { FinishHide(); }

void UIPanelAnim::FinishHide() {
    // Must change before SetActive(false): OnDisable calls back into FinishHide while the state is
    // still Hiding.
    state_ = State::Hidden;
    Apply(Clip::None, 1, true);
    gameObject()->SetActive(false);
    std::vector<std::function<void()>> done;
    // The list is emptied before the calls, because a callback may call Show() or Hide(), which
    // change onHidden_.
    done.swap(onHidden_);
    for (auto& fn : done) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Warning(std::string("panel hidden callback failed: ") + e.what());
        }
    }
}

void UIPanelAnim::Update() {
    if (!isPlaying()) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (state_ == State::Showing) {
        float t = elapsed_ / showDuration;
        if (t >= 1) {
            state_ = State::Shown;
            Apply(Clip::None, 1, true);
        } else {
            Apply(showClip, t, true);
        }
    } else {
        // Neither division meets a zero duration when a clip starts, as Show() and Hide() finish
        // at once for durations of zero or less.
        float t = elapsed_ / hideDuration;
        if (t >= 1)
            FinishHide();
        else
            Apply(hideClip, 1 - t, false);
    }
}

void UIPanelAnim::OnDisable() {
    // Switched off from outside (a parent went inactive): land where the clip was heading,
    // so nobody waits for a hide that can no longer play.
    if (state_ == State::Hiding)
        FinishHide();
    else if (state_ == State::Showing) {
        state_ = State::Shown;
        Apply(Clip::None, 1, true);
    }
}

PK_REGISTER_COMPONENT(UIPanelAnim, [](TypeBuilder<UIPanelAnim>& t) {
    t.Field("showClip", &UIPanelAnim::showClip);
    t.Field("hideClip", &UIPanelAnim::hideClip);
    t.Field("showDuration", &UIPanelAnim::showDuration);
    t.Field("hideDuration", &UIPanelAnim::hideDuration);
});

}  // namespace pk
