#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/TweenBuilders.hpp"
#include "engine/tween/TweenRecord.hpp"

namespace pk {

// Runs every tween and sequence. A tween animates one value through a getter/setter pair:
//   runner.To(owner, key, [&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f);
// owner: liveness token of whatever the setter touches. Once it expires the tween ends
//   without another call to the getter, the setter or any callback. An empty weak_ptr means
//   "no owner": the tween lives until it finishes or is killed.
// key: groups the tweens of one target for KillTweensOf (usually the target's address).
// Start values are read when a tween starts (after its delay); From tweens read and set
// theirs at their first update so that the from value shows during the delay.
// A tween made during Update starts on the next Update; kills during Update take effect at
// once (the handle goes inactive) and the record is recycled at the end of it.
class TweenRunner {
public:
    using Owner = std::weak_ptr<const void>;

    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    template <class G, class S>
    Tween To(Owner owner, const void* key, G get, S set, float end, float duration) {
        return Make<float>(std::move(owner), key, std::move(get), std::move(set), end, duration, false);
    }
    template <class G, class S>
    Tween To(Owner owner, const void* key, G get, S set, Vec2 end, float duration) {
        return Make<Vec2>(std::move(owner), key, std::move(get), std::move(set), end, duration, false);
    }
    template <class G, class S>
    Tween To(Owner owner, const void* key, G get, S set, Color end, float duration) {
        return Make<Color>(std::move(owner), key, std::move(get), std::move(set), end, duration, false);
    }
    template <class G, class S>
    Tween To(Owner owner, const void* key, G get, S set, Degrees end, float duration) {
        return Make<Degrees>(std::move(owner), key, std::move(get), std::move(set), end, duration, false);
    }
    // By: the value is an offset. From: the value is where the tween starts; it ends at the
    // target's current value.
    template <class G, class S, class T>
    Tween By(Owner owner, const void* key, G get, S set, T delta, float duration) {
        return To(std::move(owner), key, std::move(get), std::move(set), delta, duration).SetRelative(true);
    }
    template <class G, class S, class T>
    Tween From(Owner owner, const void* key, G get, S set, T start, float duration) {
        Tween t = To(std::move(owner), key, std::move(get), std::move(set), start, duration);
        SetFromMode(t.handle());
        return t;
    }

    Sequence NewSequence(Owner owner = {}, const void* key = nullptr);

    void Update(float scaledDt, float unscaledDt) {
        if (active_.empty() && dead_.empty() && depth_ == 0) return;  // the usual frame
        Advance(scaledDt, unscaledDt);
    }

    bool IsActive(TweenHandle h) const;
    // Active and not paused.
    bool IsPlaying(TweenHandle h) const;
    void Pause(TweenHandle h);
    void Play(TweenHandle h);
    // complete: jump to the end value first and run OnComplete (an endless tween ends its
    // current loop). A target whose owner is gone is never touched.
    void Kill(TweenHandle h, bool complete = false);
    void Complete(TweenHandle h) { Kill(h, true); }
    // Kills the tweens and sequences made with this key, and disables sequence children made
    // with it. Returns how many it killed.
    int KillTweensOf(const void* key, bool complete = false);
    void KillAll(bool complete = false);

    // The ease of tweens made from now on that do not set their own.
    void SetDefaultEase(Ease e, float param = -1.0f) {
        defaultEase_ = e;
        defaultEaseParam_ = param;
    }
    Ease defaultEase() const { return defaultEase_; }

    // Live tweens and sequences (children included), and the records held for reuse.
    size_t ActiveCount() const;
    size_t PoolSize() const { return records_.size(); }
    // Makes room for n live records so that a busy scene does not grow the pool mid-game.
    void Reserve(size_t n);

private:
    void Advance(float scaledDt, float unscaledDt);
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;

    template <class T>
    struct Traits;

    template <class T, class G, class S>
    Tween Make(Owner owner, const void* key, G get, S set, T value, float duration, bool relative);
    uint32_t Allocate(Owner owner, const void* key, detail::RecordKind kind);
    Record* Edit(TweenHandle h);
    const Record* Find(TweenHandle h) const;
    void SetFromMode(TweenHandle h);
    void AddStep(TweenHandle sequence, detail::SequenceStep step);

    static bool OwnerGone(const Record& r) { return r.hasOwner && r.owner.expired(); }
    void MarkDead(uint32_t index);
    void Finish(uint32_t index);
    void Sweep();

    // Moves a record to a position (time since it began, delay included; below 0 rewinds
    // it to before its start) and fires the events crossed on the way forward.
    void Drive(uint32_t index, double to);
    void AdvanceValue(uint32_t index, double to);
    void AdvanceSequence(uint32_t index, double to);
    void Startup(Record& r);
    void WriteAt(Record& r, long long loop, float fraction);
    void PlaySegment(uint32_t index, double a, double b, bool backward);
    void SeekChildren(uint32_t index, double time, bool backward);
    void SeekChild(const detail::SequenceStep& step, double time);
    void Layout(Record& s);
    double LoopLength(Record& r);
    int EffectiveLoops(Record& r);
    double TotalLength(Record& r);
    long long LoopsDone(Record& r, double position);
    bool Alive(uint32_t index, uint32_t generation) const;

    std::deque<Record> records_;  // a deque: callbacks may add records while one is in use
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level records, in creation order
    std::vector<uint32_t> dead_;    // killed since the last sweep
    int depth_ = 0;                 // > 0 while updating or running callbacks
    Ease defaultEase_ = Ease::OutQuad;
    float defaultEaseParam_ = -1.0f;
};

template <>
struct TweenRunner::Traits<float> {
    static constexpr int kCount = 1;
    static constexpr detail::RecordKind kKind = detail::RecordKind::Value;
    using Value = float;
    static void Pack(float v, detail::Packed& p) { p[0] = v; }
    static float Unpack(const detail::Packed& p) { return p[0]; }
};
template <>
struct TweenRunner::Traits<Degrees> : Traits<float> {
    static constexpr detail::RecordKind kKind = detail::RecordKind::Angle;
    static void Pack(Degrees v, detail::Packed& p) { p[0] = v.value; }
    using Traits<float>::Pack;
};
template <>
struct TweenRunner::Traits<Vec2> {
    static constexpr int kCount = 2;
    static constexpr detail::RecordKind kKind = detail::RecordKind::Value;
    using Value = Vec2;
    static void Pack(Vec2 v, detail::Packed& p) {
        p[0] = v.x;
        p[1] = v.y;
    }
    static Vec2 Unpack(const detail::Packed& p) { return {p[0], p[1]}; }
};
template <>
struct TweenRunner::Traits<Color> {
    static constexpr int kCount = 4;
    static constexpr detail::RecordKind kKind = detail::RecordKind::Value;
    using Value = Color;
    static void Pack(Color c, detail::Packed& p) { p = {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const detail::Packed& p) { return {p[0], p[1], p[2], p[3]}; }
};

template <class T, class G, class S>
Tween TweenRunner::Make(Owner owner, const void* key, G get, S set, T value, float duration, bool relative) {
    using Tr = Traits<T>;
    uint32_t index = Allocate(std::move(owner), key, Tr::kKind);
    Record& r = records_[index];
    r.components = Tr::kCount;
    r.duration = duration > 0 ? duration : 0.0f;
    r.relative = relative;
    Tr::Pack(value, r.given);
    r.get = [g = std::move(get)](detail::Packed& p) { Tr::Pack(static_cast<typename Tr::Value>(g()), p); };
    r.set = [s = std::move(set)](const detail::Packed& p) { s(Tr::Unpack(p)); };
    return Tween(this, {index, r.generation});
}

}  // namespace pk
