#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimatorController.hpp"

namespace pk {

// One running state machine over a shared controller. Each Update advances the current
// state's clip and then takes at most one transition: the first whose conditions hold (and
// whose exit time has passed), any-state transitions first. Triggers stay set until a
// transition that tests them fires, which consumes them. A disabled animator ignores Update
// but still records parameter changes.
class Animator {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& Controller() const { return *controller_; }

    // Unknown parameters, or ones of the other type, log a warning and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false for unknown names
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    void Update(float dt);
    // Jumps to a state from its start, ignoring transitions. False for unknown names.
    bool Play(std::string_view state);
    // Back to the entry state with every parameter at its default.
    void Reset();

    int CurrentState() const { return state_; }
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float StateTime() const { return time_; }
    float NormalizedTime() const;            // clip passes played; keeps growing on looping clips
    int CurrentFrame() const;                // -1 when the state's clip has no frames
    std::string_view CurrentSprite() const;  // "" when the state's clip has no frames
    float CurveValue(std::string_view property, float fallback = 0) const;

private:
    const AnimatorClip* Clip() const;
    int Param(std::string_view name, AnimatorParameter::Type type) const;
    bool Passes(const AnimatorTransition& t) const;
    void Enter(int state);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> values_;  // bool values and trigger flags, by parameter index
    int state_ = 0;
    float time_ = 0;
    bool enabled_ = true;
};

}  // namespace pk
