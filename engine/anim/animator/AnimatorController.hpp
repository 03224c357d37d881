#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// A controller that cannot be built. Messages name the file (when loaded) and the key.
class AnimatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A float value over time; keys hold flat outside their range.
struct FloatCurve {
    struct Key {
        float time = 0, value = 0;
        bool stepped = false;  // hold this value until the next key
    };
    std::string property;
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

// A sprite-frame sequence and/or property curves.
struct AnimatorClip {
    std::string name;
    float fps = 12;
    std::vector<std::string> frames;  // sprite names "group/name"
    std::vector<FloatCurve> curves;
    bool loop = true;
    float Length() const;  // seconds: the longer of the frames and the curves
};

struct AnimatorParameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = 0;
    bool equals = true;  // bools: the value it must have; triggers: ignored (must be set)
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // share of the state's clip played (1 = one full pass)
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorStateData {
    std::string name;
    int clip = -1;  // -1: a state with nothing to show
    float speed = 1;
};

// The shared description of a state machine. Built in code or by LoadAnimatorFile; Add*
// validate their arguments and throw AnimatorError.
class AnimatorController {
public:
    int AddClip(AnimatorClip clip);
    int AddState(std::string name, int clip, float speed = 1);
    int AddParameter(std::string name, AnimatorParameter::Type type, bool defaultValue = false);
    void AddTransition(AnimatorTransition t);
    void SetEntryState(int state);

    int FindClip(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    const std::vector<AnimatorClip>& Clips() const { return clips_; }
    const std::vector<AnimatorStateData>& States() const { return states_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int EntryState() const { return entry_; }

private:
    std::vector<AnimatorClip> clips_;
    std::vector<AnimatorStateData> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;  // any-state ones are checked first, in order
    int entry_ = 0;
};

}  // namespace pk
