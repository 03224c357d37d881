#pragma once
#include <functional>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace pk {

class TweenRunner;

// Returned by the runner's constructors to configure a tween as it is made:
//   runner.To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
// On an inactive handle every setter does nothing. Keep the TweenHandle, not the builder.
class Tween {
public:
    Tween() = default;
    Tween(TweenRunner* runner, TweenHandle handle) : runner_(runner), handle_(handle) {}

    // param: Back overshoot, Elastic period, Flash count (negative = the curve's default).
    Tween& SetEase(Ease e, float param = -1.0f);
    Tween& SetDelay(float seconds);
    // loops: plays in all (1 = once), -1 endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The value given is an offset from the target's value when the tween starts.
    Tween& SetRelative(bool on = true);
    // true: runs on real time, so it keeps going while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetPaused(bool paused);
    Tween& OnComplete(std::function<void()> fn);
    // After every finished loop.
    Tween& OnStepComplete(std::function<void()> fn);

    TweenHandle handle() const { return handle_; }
    TweenRunner* runner() const { return runner_; }
    operator TweenHandle() const { return handle_; }

protected:
    TweenRunner* runner_ = nullptr;
    TweenHandle handle_;
};

// Steps run one after another (Append), alongside the step before (Join) or at a set time
// (Insert). A child tween's own delay, ease and loops hold inside its step; configure the
// children before the sequence first updates, because that is when the steps are laid out.
// The children belong to the sequence: killing it kills them, and their own clock and
// pause settings are not used.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(TweenRunner* runner, TweenHandle handle) : Tween(runner, handle) {}

    Sequence& Append(TweenHandle tween);
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float time, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    // Restart or Yoyo (Incremental plays as Restart).
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetPaused(bool paused) {
        Tween::SetPaused(paused);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> fn) {
        Tween::OnStepComplete(std::move(fn));
        return *this;
    }
};

}  // namespace pk
