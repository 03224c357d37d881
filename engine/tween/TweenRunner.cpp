/*
 * Keeps tweens in a pool of records and moves each top-level one along its own timeline, in
 * seconds with the delay included. Advance picks the clock and calls Drive, which for a value
 * tween leads through AdvanceValue to Startup on first use, then WriteAt and the caller's setter,
 * and last the callbacks. Those callbacks may kill or create tweens, so the code compares
 * generations after running them. A kill only marks the record and makes its handles stale; Sweep
 * recycles it at the end of an update. Records nested in a sequence are skipped by the main loop.
 */
#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"

namespace pk {

using detail::Packed;
using detail::RecordKind;
using detail::RecordState;

namespace {
// expired() cannot tell a weak_ptr that had no owner from one whose owner has died. Comparing
// ownership with an empty one can, as only another empty one is equivalent to it.
bool IsEmpty(const TweenRunner::Owner& w) {
    TweenRunner::Owner none;
    return !w.owner_before(none) && !none.owner_before(w);
}
// The ends are returned as given because a + change * e may miss b by rounding. For angles b need
// not equal a + change: from 350 to 10 the change is 20, so halfway gives 360 and the end is
// written as 10.
float Mix(float a, float b, float change, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + change * e;
}
}  // namespace

uint32_t TweenRunner::Allocate(Owner owner, const void* key, RecordKind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    r.state = RecordState::Alive;
    r.kind = kind;
    // Must be read before the next line moves owner away.
    r.hasOwner = !IsEmpty(owner);
    r.owner = std::move(owner);
    r.key = key;
    r.ease = defaultEase_;
    r.easeParam = defaultEaseParam_;
    active_.push_back(index);
    return index;
}

// n counts all records, live and free. The descending sort suits Allocate, which takes from the
// back: {2, 1, 0} hands out 0 first.
void TweenRunner::Reserve(size_t n) {
    active_.reserve(n);
    free_.reserve(n);
    dead_.reserve(n);
    while (records_.size() < n) {
        free_.push_back(static_cast<uint32_t>(records_.size()));
        records_.emplace_back();
    }
    // Hand out low slots first.
    std::sort(free_.begin(), free_.end(), std::greater<>());
}

TweenRunner::Record* TweenRunner::Edit(TweenHandle h) {
    return Alive(h.index, h.generation) ? &records_[h.index] : nullptr;
}

const TweenRunner::Record* TweenRunner::Find(TweenHandle h) const {
    return Alive(h.index, h.generation) ? &records_[h.index] : nullptr;
}

// A null handle fails the bounds test, and a handle to an ended tween fails the generation test.
bool TweenRunner::Alive(uint32_t index, uint32_t generation) const {
    return index < records_.size() && records_[index].generation == generation &&
           records_[index].state == RecordState::Alive;
}

void TweenRunner::SetFromMode(TweenHandle h) {
    if (Record* r = Edit(h)) r->fromMode = true;
}

// An expired owner reads as inactive at once, even before Advance has marked the record dead.
bool TweenRunner::IsActive(TweenHandle h) const {
    const Record* r = Find(h);
    return r && !OwnerGone(*r);
}

bool TweenRunner::IsPlaying(TweenHandle h) const { return IsActive(h) && !Find(h)->paused; }

void TweenRunner::Pause(TweenHandle h) {
    if (Record* r = Edit(h)) r->paused = true;
}

void TweenRunner::Play(TweenHandle h) {
    if (Record* r = Edit(h)) r->paused = false;
}

void TweenRunner::Kill(TweenHandle h, bool complete) {
    if (!Find(h)) return;
    if (complete && !OwnerGone(records_[h.index])) {
        // A raised depth_ makes Advance ignore an Update called from the callbacks that Finish
        // runs.
        ++depth_;
        Finish(h.index);
        --depth_;
    }
    // Checked again because a callback in Finish may already have killed the tween.
    if (Alive(h.index, h.generation)) MarkDead(h.index);
}

int TweenRunner::KillTweensOf(const void* key, bool complete) {
    if (!key) return 0;
    int killed = 0;
    for (size_t i = 0, n = records_.size(); i < n; ++i) {
        const Record& r = records_[i];
        // A child that died with its sequence earlier in this scan is no longer Alive, so it is
        // not counted.
        if (r.state != RecordState::Alive || r.key != key) continue;
        Kill({static_cast<uint32_t>(i), r.generation}, complete);
        ++killed;
    }
    return killed;
}

void TweenRunner::KillAll(bool complete) {
    for (size_t i = 0, n = records_.size(); i < n; ++i) {
        const Record& r = records_[i];
        // Children are left to their sequence, whose MarkDead reaches them.
        if (r.state == RecordState::Alive && !r.nested) Kill({static_cast<uint32_t>(i), r.generation}, complete);
    }
}

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](const Record& r) {
        return r.state == RecordState::Alive && !OwnerGone(r);
    }));
}

void TweenRunner::MarkDead(uint32_t index) {
    Record& r = records_[index];
    if (r.state != RecordState::Alive) return;
    // The setter and callbacks stay in the record until Sweep, since this may be running inside
    // one of them. Leaving the Alive state before visiting the steps also keeps an index from
    // entering dead_ twice.
    r.state = RecordState::Dead;
    ++r.generation;
    dead_.push_back(index);
    for (const auto& step : r.steps)
        if (Alive(step.child.index, step.child.generation)) MarkDead(step.child.index);
}

void TweenRunner::Finish(uint32_t index) {
    Record& r = records_[index];
    uint32_t generation = r.generation;
    // An endless tween ends the loop it is in.
    if (EffectiveLoops(r) < 0) {
        // With a duration of 2, no delay and position 5, two loops are done, so loops becomes 3
        // and the tween finishes at 6.
        long long done = LoopsDone(r, std::max(r.position, 0.0)) + 1;
        r.loops = static_cast<int>(std::min<long long>(done, std::numeric_limits<int>::max()));
    }
    Drive(index, TotalLength(r));
    // Covers a tween that Drive did not move forward. With zero duration and delay it goes from 0
    // to 0, which fires no events in AdvanceValue.
    if (Alive(index, generation) && !r.completeFired) {
        r.completeFired = true;
        if (r.onComplete) r.onComplete();
    }
}

void TweenRunner::Sweep() {
    for (uint32_t index : dead_) {
        records_[index].Reset();
        free_.push_back(index);
    }
    dead_.clear();
    // Stale entries must go now: Allocate pushes a reused slot again, and a leftover entry would
    // advance that tween twice per update.
    std::erase_if(active_,
                  [this](uint32_t i) { return records_[i].state != RecordState::Alive || records_[i].nested; });
}

void TweenRunner::Advance(float scaledDt, float unscaledDt) {
    if (depth_ > 0) {
        Log::Warning("TweenRunner::Update called from inside a tween callback; ignored");
        return;
    }
    ++depth_;
    // Tweens made by callbacks land past n and wait for the next update.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        uint32_t index = active_[i];
        Record& r = records_[index];
        if (r.state != RecordState::Alive || r.nested) continue;
        // Comes before the pause test so that a paused tween whose owner is gone is still removed.
        if (OwnerGone(r)) {
            MarkDead(index);
            continue;
        }
        float dt = r.unscaled ? unscaledDt : scaledDt;
        // Written as !(dt > 0) so that NaN is skipped along with zero and negative steps.
        if (r.paused || !(dt > 0)) continue;
        uint32_t generation = r.generation;
        Drive(index, r.position + dt);
        // TotalLength is read after the callbacks, so a tween given more loops by its own
        // OnComplete carries on.
        if (Alive(index, generation) && r.position >= TotalLength(r)) MarkDead(index);
    }
    --depth_;
    Sweep();
}

void TweenRunner::Drive(uint32_t index, double to) {
    if (records_[index].kind == RecordKind::Sequence)
        AdvanceSequence(index, to);
    else
        AdvanceValue(index, to);
}

// Asking a sequence for its length lays out its steps if that has not happened yet.
double TweenRunner::LoopLength(Record& r) {
    if (r.kind != RecordKind::Sequence) return r.duration;
    if (!r.laidOut) Layout(r);
    return r.sequenceLength;
}

int TweenRunner::EffectiveLoops(Record& r) {
    // An endless loop of nothing would never finish a frame's worth of loops.
    if (r.loops < 0 && LoopLength(r) <= 0) return 1;
    return r.loops;
}

// Delay 0.5, duration 2 and 3 loops give 6.5. Infinity keeps an endless tween from reaching its
// end in Advance.
double TweenRunner::TotalLength(Record& r) {
    int loops = EffectiveLoops(r);
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return r.delay + LoopLength(r) * loops;
}

// With delay 1, length 2 and 3 loops, position 4 gives 1 and position 9 is capped at 3.
// Zero-length loops all count as done once the position is past the delay.
long long TweenRunner::LoopsDone(Record& r, double position) {
    double length = LoopLength(r);
    int loops = EffectiveLoops(r);
    if (length <= 0) return position > r.delay ? loops : 0;
    if (position < r.delay) return 0;
    auto done = static_cast<long long>(std::floor((position - r.delay) / length));
    return loops < 0 ? done : std::min<long long>(done, loops);
}

// With a current value of 4 and 10 given, a plain tween runs 4 to 10, a relative one 4 to 14, a
// From tween 10 to 4 and a relative From 14 to 4.
void TweenRunner::Startup(Record& r) {
    Packed current{};
    r.get(current);
    for (int i = 0; i < r.components; ++i) {
        float given = r.given[i];
        float other = r.relative ? current[i] + given : given;
        r.start[i] = r.fromMode ? other : current[i];
        r.end[i] = r.fromMode ? current[i] : other;
        r.change[i] = r.end[i] - r.start[i];
    }
    // Absolute angles turn the short way; relative ones turn by exactly what was asked.
    if (r.kind == RecordKind::Angle && !r.relative) r.change[0] = math::DeltaAngle(r.start[0], r.end[0]);
    r.started = true;
    if (r.fromMode) r.set(r.start);
}

// loop counts from 0. A backward Yoyo loop retraces the same curve, as the fraction is flipped
// before easing. Incremental shifts the base: start 0 and change 10 put loop 2 between 20 and 30.
void TweenRunner::WriteAt(Record& r, long long loop, float fraction) {
    bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    float e = ease::Evaluate(r.ease, backward ? 1.0f - fraction : fraction, r.easeParam);
    Packed v{};
    if (r.loopType == LoopType::Incremental && loop > 0) {
        auto k = static_cast<float>(loop);
        for (int i = 0; i < r.components; ++i) {
            float base = r.start[i] + r.change[i] * k;
            v[i] = Mix(base, base + r.change[i], r.change[i], e);
        }
    } else {
        for (int i = 0; i < r.components; ++i) v[i] = Mix(r.start[i], r.end[i], r.change[i], e);
    }
    r.set(v);
}

void TweenRunner::AdvanceValue(uint32_t index, double to) {
    Record& r = records_[index];
    const uint32_t generation = r.generation;
    const double from = r.position;
    r.position = to;
    if (to < r.delay) {
        // Rewound by a sequence (or waiting out the delay): show the start value if known.
        if (r.started && to < from) r.set(r.start);
        // A From tween starts inside its delay to show its first value, but not below 0, where a
        // sequence child has yet to be reached.
        if (!r.started && r.fromMode && to >= 0) Startup(r);
        r.completeFired = false;
        return;
    }
    if (!r.started) Startup(r);

    const double length = r.duration;
    const int loops = EffectiveLoops(r);
    const double t = to - r.delay;
    bool done;
    long long loop;
    float fraction;
    // With duration 2 and 3 loops, t = 5 gives loop 2 at fraction 0.5. At t = 6 the tween holds
    // loop 2 at fraction 1 and does not open a fourth loop.
    if (length <= 0 || (loops >= 0 && t >= length * loops)) {
        done = true;
        loop = loops < 0 ? 0 : loops - 1;
        fraction = 1.0f;
    } else {
        done = false;
        loop = static_cast<long long>(std::floor(t / length));
        fraction = static_cast<float>((t - static_cast<double>(loop) * length) / length);
    }
    WriteAt(r, loop, fraction);
    // Leaving the end again, as in a rewind, lets OnComplete fire on the next pass.
    if (!done) r.completeFired = false;
    // Moving back or staying put writes the value but fires no events.
    if (!(to > from)) return;

    if (r.onStepComplete) {
        // One call for each loop crossed: with duration 0.5 and no delay, a step from 0.4 to 1.6
        // fires three times.
        for (long long n = LoopsDone(r, from), m = LoopsDone(r, to); n < m; ++n) {
            r.onStepComplete();
            // The callback may have killed the tween or destroyed its owner, and no further
            // callback may run then.
            if (!Alive(index, generation) || OwnerGone(r)) return;
        }
    }
    if (done && !r.completeFired) {
        // Set before the call so that an OnComplete which completes its own tween does not fire
        // again.
        r.completeFired = true;
        if (r.onComplete) r.onComplete();
    }
}

// Builder setters.

Tween& Tween::SetEase(Ease e, float param) {
    // A default-built Tween has no runner and an ended one has a stale handle; both give nullptr
    // here, so chained setters pass through.
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) {
        r->ease = e;
        r->easeParam = param;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays become 0.
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) r->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) {
        // 0 becomes 1, and anything below -1 becomes -1, the endless value.
        r->loops = loops == 0 ? 1 : std::max(loops, -1);
        r->loopType = type;
        if (r->kind == RecordKind::Sequence && type == LoopType::Incremental) r->loopType = LoopType::Restart;
    }
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    // Read only in Startup, so it has no effect once the start and end values are captured.
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) r->relative = on;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) r->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetPaused(bool paused) {
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) r->paused = paused;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // Replaces an earlier callback; the two are not chained.
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto* r = runner_ ? runner_->Edit(handle_) : nullptr) r->onStepComplete = std::move(fn);
    return *this;
}

}  // namespace pk
