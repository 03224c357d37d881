#pragma once
#include "engine/core/Routine.hpp"
#include "engine/tween/TweenBuilders.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace pk {

// In a routine, co_await WaitTween(DOMove(...)) resumes once the tween is no longer active:
// finished (after its OnComplete), killed, or ended because its owner went away. The runner
// must outlive the wait, as the engine's does.
inline detail::WaitAwaiter WaitTween(const TweenRunner& runner, TweenHandle tween) {
    return WaitUntil([r = &runner, tween] { return !r->IsActive(tween); });
}
inline detail::WaitAwaiter WaitTween(const Tween& tween) {
    if (!tween.runner()) return NextFrame();
    return WaitTween(*tween.runner(), tween.handle());
}

}  // namespace pk
