/*
 * Builds and checks the description that animators run on, and evaluates its curves. Clips, states
 * and parameters refer to one another by index, so the order of building matters: clips before the
 * states that play them, then states and parameters before the transitions that use them. The Add
 * methods validate before storing and throw on bad input, leaving the controller unchanged.
 * Nothing is removed, so an index once returned stays valid, and the running code can use it
 * without range checks.
 */
#include "engine/anim/animator/AnimatorController.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {
// A linear search returning the first match, or -1. The Add methods use it to refuse duplicates,
// which keeps names unique within each list.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view n) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == n) return static_cast<int>(i);
    return -1;
}
}  // namespace

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // The comparison is strict, so a time exactly on a key belongs to the segment that starts
        // there and a stepped value changes right on its key.
        if (t < b.time) {
            if (a.stepped) return a.value;
            // With keys (0 s, 0) and (2 s, 10), t = 0.5 gives 0 + 10 * 0.5 / 2 = 2.5. The divisor
            // cannot be zero for clips accepted by AddClip, which requires rising times.
            return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
        }
    }
    return keys.back().value;
}

// 6 frames at 12 fps last 0.5 s; a curve whose last key is at 0.8 s stretches the clip to 0.8 s.
// The last key is the latest because keys are kept in rising order.
float AnimatorClip::Length() const {
    float len = fps > 0 ? static_cast<float>(frames.size()) / fps : 0;
    for (const FloatCurve& c : curves)
        if (!c.keys.empty()) len = std::max(len, c.keys.back().time);
    return len;
}

int AnimatorController::AddClip(AnimatorClip clip) {
    if (clip.name.empty() || FindClip(clip.name) >= 0)
        throw AnimatorError("clip '" + clip.name + "': missing or duplicate name");
    // A clip with curves alone may have any fps, as no frame is timed by it. The negated form also
    // rejects NaN.
    if (!(clip.fps > 0) && !clip.frames.empty()) throw AnimatorError("clip '" + clip.name + "': fps must be above 0");
    for (const FloatCurve& c : clip.curves) {
        if (c.keys.empty()) throw AnimatorError("clip '" + clip.name + "': curve '" + c.property + "' has no keys");
        for (size_t i = 1; i < c.keys.size(); ++i)
            if (!(c.keys[i].time > c.keys[i - 1].time))
                throw AnimatorError("clip '" + clip.name + "': curve '" + c.property + "' keys must rise in time");
    }
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

int AnimatorController::AddState(std::string name, int clip, float speed) {
    if (name.empty() || FindState(name) >= 0) throw AnimatorError("state '" + name + "': missing or duplicate name");
    // -1 is allowed and means a state without a clip.
    if (clip < -1 || clip >= static_cast<int>(clips_.size())) throw AnimatorError("state '" + name + "': unknown clip");
    // Speed 0 is accepted and freezes the state's time; NaN and infinity are refused.
    if (!(speed >= 0) || !std::isfinite(speed)) throw AnimatorError("state '" + name + "': speed must not be negative");
    states_.push_back({std::move(name), clip, speed});
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddParameter(std::string name, AnimatorParameter::Type type, bool defaultValue) {
    if (name.empty() || FindParameter(name) >= 0)
        throw AnimatorError("parameter '" + name + "': missing or duplicate name");
    // A trigger's default is forced to false, so a trigger starts unset even if true was passed.
    parameters_.push_back({std::move(name), type, type == AnimatorParameter::Type::Bool && defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

void AnimatorController::AddTransition(AnimatorTransition t) {
    int n = static_cast<int>(states_.size());
    // kAnyState is -1 and thus passes as a source, but the target must be a real state.
    if (t.from < AnimatorTransition::kAnyState || t.from >= n || t.to < 0 || t.to >= n)
        throw AnimatorError("transition: unknown state");
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters_.size()))
            throw AnimatorError("transition to '" + states_[static_cast<size_t>(t.to)].name + "': unknown parameter");
    // Without conditions or an exit time it would fire on every update.
    if (t.conditions.empty() && !t.hasExitTime)
        throw AnimatorError("transition to '" + states_[static_cast<size_t>(t.to)].name +
                            "': needs a condition or an exit time");
    if (t.hasExitTime && !(t.exitTime >= 0)) throw AnimatorError("transition: exit time must not be negative");
    // Any-state transitions go first so that they win over the current state's own.
    auto pos = t.from == AnimatorTransition::kAnyState
                   ? std::find_if(transitions_.begin(), transitions_.end(),
                                  [](const AnimatorTransition& x) { return x.from != AnimatorTransition::kAnyState; })
                   : transitions_.end();
    // Inserting before the first state-bound transition keeps any-state ones in the order they
    // were added. With [any A, own B], adding any C gives [any A, any C, own B], while another own
    // transition goes to the end.
    transitions_.insert(pos, std::move(t));
}

// Without this call the entry stays 0, the first state added. The state must already exist when it
// is named here.
void AnimatorController::SetEntryState(int state) {
    if (state < 0 || state >= static_cast<int>(states_.size())) throw AnimatorError("entry: unknown state");
    entry_ = state;
}

int AnimatorController::FindClip(std::string_view name) const { return IndexByName(clips_, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexByName(states_, name); }
int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(parameters_, name); }

}  // namespace pk
