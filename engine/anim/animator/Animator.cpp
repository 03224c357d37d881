/*
 * Runs one instance of a state machine whose description lives in a shared, read-only controller.
 * The instance itself holds just the parameter values, the current state, the time spent in it and
 * an enabled flag. Setters record parameters; Update adds time, looks for a transition that passes
 * and enters its target. The frame, sprite and curve queries compute their answers from the state
 * and time on request, so they can be called in any order and change nothing.
 */
#include "engine/anim/animator/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace pk {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    Reset();
}

// Sizes the value list to the controller's parameters, so a parameter added to the controller
// later is not covered until another Reset. With no states the current state becomes -1, which
// makes Update do nothing and the queries return their empty results. The enabled flag is left as
// it was.
void Animator::Reset() {
    const auto& params = controller_->Parameters();
    values_.assign(params.size(), false);
    for (size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue;
    Enter(controller_->States().empty() ? -1 : controller_->EntryState());
}

// Bools and triggers share one value list, so the type check is what keeps SetBool from setting a
// trigger.
int Animator::Param(std::string_view name, AnimatorParameter::Type type) const {
    int i = controller_->FindParameter(name);
    if (i < 0 || controller_->Parameters()[static_cast<size_t>(i)].type != type) {
        Log::Warning("animator: no " + std::string(type == AnimatorParameter::Type::Bool ? "bool" : "trigger") +
                     " parameter '" + std::string(name) + "'");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Param(name, AnimatorParameter::Type::Bool);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorParameter::Type::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) {
    int i = Param(name, AnimatorParameter::Type::Trigger);
    if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Param(name, AnimatorParameter::Type::Trigger);
    if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = Param(name, AnimatorParameter::Type::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

bool Animator::Passes(const AnimatorTransition& t) const {
    if (t.from == AnimatorTransition::kAnyState) {
        // Without this check, an any-state transition whose bool stays true would restart its own
        // target on each update.
        if (t.to == state_ && !t.canTransitionToSelf) return false;
    } else if (t.from != state_) {
        return false;
    }
    // Exit time counts clip passes: 0.5 on a 2 s clip is reached at 1 s of state time. On a
    // looping clip the count keeps growing, so the test stays passed until the state is left.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    const auto& params = controller_->Parameters();
    for (const AnimatorCondition& c : t.conditions) {
        bool v = values_[static_cast<size_t>(c.parameter)];
        bool trigger = params[static_cast<size_t>(c.parameter)].type == AnimatorParameter::Type::Trigger;
        if (trigger ? !v : v != c.equals) return false;
    }
    return true;
}

void Animator::Update(float dt) {
    // Written as a negated comparison so that NaN is rejected along with negative steps.
    if (!enabled_ || state_ < 0 || !(dt >= 0)) return;
    time_ += dt * controller_->States()[static_cast<size_t>(state_)].speed;
    for (const AnimatorTransition& t : controller_->Transitions()) {
        if (!Passes(t)) continue;
        const auto& params = controller_->Parameters();
        // Consumes just the triggers this transition tested; others that are set stay pending for
        // later updates.
        for (const AnimatorCondition& c : t.conditions)
            if (params[static_cast<size_t>(c.parameter)].type == AnimatorParameter::Type::Trigger)
                values_[static_cast<size_t>(c.parameter)] = false;
        // Time past the exit point is not carried over: if the exit was due at 1 s and the step
        // reached 1.05 s, the new state still starts at 0.
        Enter(t.to);
        return;
    }
}

// Works on a disabled animator too, and leaves parameters and pending triggers as they are.
bool Animator::Play(std::string_view state) {
    int s = controller_->FindState(state);
    if (s < 0) {
        Log::Warning("animator: no state '" + std::string(state) + "'");
        return false;
    }
    Enter(s);
    return true;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
}

std::string_view Animator::CurrentStateName() const {
    if (state_ < 0) return {};
    return controller_->States()[static_cast<size_t>(state_)].name;
}

// Null covers both no current state and a state without a clip, so callers need one check for the
// two.
const AnimatorClip* Animator::Clip() const {
    if (state_ < 0) return nullptr;
    int c = controller_->States()[static_cast<size_t>(state_)].clip;
    return c < 0 ? nullptr : &controller_->Clips()[static_cast<size_t>(c)];
}

float Animator::NormalizedTime() const {
    const AnimatorClip* clip = Clip();
    float len = clip ? clip->Length() : 0;
    // A state with no length counts as finished once any time has passed, so an exit time of 1 can
    // pass on the first update that adds time.
    if (len <= 0) return time_ > 0 ? 1.0f : 0.0f;
    return time_ / len;
}

int Animator::CurrentFrame() const {
    const AnimatorClip* clip = Clip();
    if (!clip || clip->frames.empty()) return -1;
    int n = static_cast<int>(clip->frames.size());
    int f = static_cast<int>(std::floor(time_ * clip->fps));
    // With 5 frames at 10 fps, 0.72 s gives frame 7: a looping clip shows 7 % 5 = 2, another holds
    // the last, 4. Frames wrap at their own count, even when a longer curve extends the clip.
    return clip->loop ? f % n : std::min(f, n - 1);
}

std::string_view Animator::CurrentSprite() const {
    int f = CurrentFrame();
    if (f < 0) return {};
    return Clip()->frames[static_cast<size_t>(f)];
}

float Animator::CurveValue(std::string_view property, float fallback) const {
    const AnimatorClip* clip = Clip();
    if (!clip) return fallback;
    for (const FloatCurve& c : clip->curves) {
        if (c.property != property) continue;
        float len = clip->Length();
        // Curves wrap at the whole clip length: 4.5 s into a looping 2 s clip is read at 0.5 s.
        // Without looping, the time runs on and the curve holds its last value.
        float t = clip->loop && len > 0 ? std::fmod(time_, len) : time_;
        return c.Evaluate(t);
    }
    return fallback;
}

}  // namespace pk
