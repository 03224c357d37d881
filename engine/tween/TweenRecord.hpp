#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace pk::detail {

// Values travel as up to four floats so that one record type serves float, Vec2, Color and
// angles; the typed getter/setter is wrapped once, when the tween is made.
using Packed = std::array<float, 4>;
using PackedGetter = std::function<void(Packed&)>;
using PackedSetter = std::function<void(const Packed&)>;

enum class RecordKind : uint8_t { Value, Angle, Sequence };
enum class RecordState : uint8_t { Free, Alive, Dead };

enum class StepKind : uint8_t { Tween, Interval, Callback };
enum class StepPlace : uint8_t { Append, Join, Insert };

struct SequenceStep {
    StepKind kind = StepKind::Tween;
    StepPlace place = StepPlace::Append;
    float time = 0;  // Insert time, or the Interval's length
    TweenHandle child;
    std::function<void()> callback;
    double start = 0;  // laid out when the sequence starts
    double length = 0;
};

struct TweenRecord {
    uint32_t generation = 0;
    RecordState state = RecordState::Free;
    RecordKind kind = RecordKind::Value;
    uint8_t components = 1;

    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    const void* key = nullptr;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // plays in all; -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float easeParam = -1;
    bool relative = false;
    bool fromMode = false;
    bool unscaled = false;
    bool paused = false;

    // Time since the tween began, delay included; -1 for a sequence child not yet reached.
    double position = 0;
    bool started = false;  // start and end values captured
    bool completeFired = false;
    bool nested = false;  // driven by a sequence, not by the runner's loop
    TweenHandle parent;   // the sequence, when nested

    Packed given{};  // the value the caller passed: end, offset or start
    Packed start{};
    Packed end{};
    Packed change{};
    PackedGetter get;
    PackedSetter set;

    std::function<void()> onComplete;
    std::function<void()> onStepComplete;

    std::vector<SequenceStep> steps;
    bool laidOut = false;
    double sequenceLength = 0;  // one loop, laid out with the steps

    void Reset() {
        uint32_t g = generation;
        *this = TweenRecord{};
        generation = g;
    }
};

}  // namespace pk::detail
