/*
 * Builds and plays sequences: tween records whose steps are child tweens, intervals and callbacks
 * on one shared timeline. The builder calls at the end pass steps to AddStep, which accepts them
 * until the first advance lets Layout fix start times and total length. AdvanceSequence then turns
 * the new position into a loop and a time within it, and PlaySegment or SeekChildren moves the
 * children there through SeekChild. User callbacks may end the sequence midway, so the playing
 * code compares slot and generation again after running them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace pk {

using detail::RecordKind;
using detail::SequenceStep;
using detail::StepKind;
using detail::StepPlace;

Sequence TweenRunner::NewSequence(Owner owner, const void* key) {
    uint32_t index = Allocate(std::move(owner), key, RecordKind::Sequence);
    return Sequence(this, {index, records_[index].generation});
}

void TweenRunner::AddStep(TweenHandle sequence, SequenceStep step) {
    Record* s = Edit(sequence);
    if (!s) return;
    if (s->kind != RecordKind::Sequence) {
        Log::Warning("Tween: steps can only be added to a sequence");
        return;
    }
    // Start times are computed once, on the first advance, so a later step would have no place on
    // the timeline.
    if (s->laidOut) {
        Log::Warning(
            "Tween: a sequence that has started takes no more steps; step ignored"
            " (a tween given stays on its own)");
        return;
    }
    if (step.kind == StepKind::Tween) {
        Record* c = Edit(step.child);
        if (!c) {
            Log::Warning("Tween: appended a tween that is no longer active; step ignored");
            return;
        }
        if (c->nested) {
            Log::Warning("Tween: a tween can sit in only one sequence; step ignored");
            return;
        }
        // Walks from the sequence up through its parents; meeting the child there means adding it
        // would close a ring.
        for (TweenHandle p = sequence; Find(p); p = records_[p.index].parent) {
            if (p == step.child) {
                Log::Warning("Tween: a sequence cannot contain itself; step ignored");
                return;
            }
        }
        if (c->loops < 0) {
            Log::Warning("Tween: an endless tween inside a sequence plays once");
            c->loops = 1;
        }
        c->nested = true;
        c->parent = sequence;
        // Any negative position means "before the start". It makes the first seek to local time 0
        // count as a move, which SeekChild would otherwise skip.
        c->position = -1;
        c->paused = false;
    }
    s->steps.push_back(std::move(step));
}

// Places the steps in the order they were added. Append A (1 s), Join B (2 s), Append C (0.5 s)
// gives starts 0, 0 and 2 and a length of 2.5. Join reuses the start of the step just before it,
// whatever its kind; a child that is gone takes no time.
void TweenRunner::Layout(Record& s) {
    double end = 0, lastStart = 0;
    for (SequenceStep& st : s.steps) {
        double length = 0;
        if (st.kind == StepKind::Tween) {
            if (Record* c = Edit(st.child)) {
                // An endless child would have no finite length, and every step appended after it
                // would never start.
                if (EffectiveLoops(*c) < 0) {
                    Log::Warning("Tween: an endless tween inside a sequence plays once");
                    c->loops = 1;
                }
                length = TotalLength(*c);
            }
        } else if (st.kind == StepKind::Interval) {
            length = st.time;
        }
        double start = st.place == StepPlace::Join ? lastStart : st.place == StepPlace::Insert ? st.time : end;
        st.start = start;
        st.length = length;
        lastStart = start;
        end = std::max(end, start + length);
    }
    s.sequenceLength = end;
    s.laidOut = true;
}

void TweenRunner::AdvanceSequence(uint32_t index, double to) {
    Record& s = records_[index];
    const uint32_t generation = s.generation;
    if (!s.laidOut) Layout(s);
    const double from = s.position;
    s.position = to;
    // Still inside the delay: only a move backward has anything to undo, so the children are
    // rewound and completion may fire again.
    if (to < s.delay) {
        if (to < from) {
            SeekChildren(index, -1.0, true);
            s.completeFired = false;
        }
        return;
    }
    const double length = s.sequenceLength;
    const int loops = EffectiveLoops(s);
    const double total = loops < 0 ? std::numeric_limits<double>::infinity() : length * loops;
    const double t = to - s.delay;
    const bool done = t >= total;
    // With length 2 and 3 loops, time 5 is loop 2 at 1, and time 6 is loop 2 at 2: the end belongs
    // to the last loop rather than to a fourth one.
    auto locate = [&](double time, long long& loop, double& local) {
        if (length <= 0) {
            loop = 0;
            local = 0;
        } else if (time >= total) {
            loop = loops - 1;
            local = length;
        } else {
            loop = static_cast<long long>(std::floor(time / length));
            local = time - static_cast<double>(loop) * length;
        }
    };
    long long loopTo;
    double localTo;
    locate(t, loopTo, localTo);
    auto backwardLoop = [&](long long loop) { return s.loopType == LoopType::Yoyo && loop % 2 == 1; };
    if (to < from) {
        // Only an enclosing sequence playing backward moves a sequence back; no events.
        SeekChildren(index, backwardLoop(loopTo) ? length - localTo : localTo, true);
        if (!done) s.completeFired = false;
        return;
    }
    long long loopFrom = 0;
    double localFrom = -1.0;  // before the loop's start, so steps at time 0 still fire
    if (s.started && from - s.delay >= 0) locate(from - s.delay, loopFrom, localFrom);
    s.started = true;

    // A long frame plays every loop it crosses. With length 2, going from 1.5 to 4.5 plays 1.5 to
    // 2, then a whole loop, then the start to 0.5, so no callback between is lost.
    for (long long k = loopFrom; k <= loopTo; ++k) {
        double a = k == loopFrom ? localFrom : -1.0;
        double b = k == loopTo ? localTo : length;
        // A restarting loop first puts the children back before their starts, last step first. A
        // yoyo loop leaves them, since it runs back from where they stand.
        if (k != loopFrom && s.loopType != LoopType::Yoyo) SeekChildren(index, -1.0, true);
        if (!Alive(index, generation)) return;
        PlaySegment(index, a, b, backwardLoop(k));
        if (!Alive(index, generation)) return;
        if (b >= length && (k < loopTo || done) && s.onStepComplete) {
            s.onStepComplete();
            if (!Alive(index, generation)) return;
        }
    }
    if (!done) {
        // completeFired holds back a second onComplete while the sequence rests at its end.
        // Nothing is read after that call, so the handler may end the sequence.
        s.completeFired = false;
    } else if (!s.completeFired && !OwnerGone(s)) {
        s.completeFired = true;
        if (s.onComplete) s.onComplete();
    }
}

// Plays one loop's stretch a -> b (loop time); a backward loop runs the sequence from its
// end toward its start, children in reverse order so that earlier steps have the last word.
void TweenRunner::PlaySegment(uint32_t index, double a, double b, bool backward) {
    const uint32_t generation = records_[index].generation;
    const double length = records_[index].sequenceLength;
    // The count can be held across callbacks because AddStep refuses steps once the sequence is
    // laid out.
    const size_t n = records_[index].steps.size();
    for (size_t j = 0; j < n; ++j) {
        const SequenceStep& st = records_[index].steps[backward ? n - 1 - j : j];
        if (st.kind == StepKind::Tween) {
            SeekChild(st, backward ? length - b : b);
        } else if (st.kind == StepKind::Callback && !backward && a < st.start && st.start <= b && st.callback) {
            // The range excludes a and includes b, so a callback at 1 fires on the frame 0.5 to 1
            // and not again on 1 to 1.5.
            st.callback();
        }
        if (!Alive(index, generation)) return;
    }
}

void TweenRunner::SeekChildren(uint32_t index, double time, bool backward) {
    const uint32_t generation = records_[index].generation;
    const size_t n = records_[index].steps.size();
    for (size_t j = 0; j < n; ++j) {
        const SequenceStep& st = records_[index].steps[backward ? n - 1 - j : j];
        if (st.kind == StepKind::Tween) SeekChild(st, time);
        if (!Alive(index, generation)) return;
    }
}

void TweenRunner::SeekChild(const SequenceStep& step, double time) {
    Record* c = Edit(step.child);
    if (!c) return;
    if (OwnerGone(*c)) {
        MarkDead(step.child.index);
        return;
    }
    // For a step starting at 2 with length 1, time 1.5 gives -1, 2.25 gives 0.25 and 5 gives 1.
    double local = time < step.start ? -1.0 : std::min(time - step.start, step.length);
    if (local == c->position || (local < 0 && c->position < 0)) return;
    Drive(step.child.index, local);
}

// Sequence builder.

Sequence& Sequence::Append(TweenHandle tween) {
    if (runner_) runner_->AddStep(handle_, {StepKind::Tween, StepPlace::Append, 0, tween, {}, 0, 0});
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    if (runner_) runner_->AddStep(handle_, {StepKind::Tween, StepPlace::Join, 0, tween, {}, 0, 0});
    return *this;
}

Sequence& Sequence::Insert(float time, TweenHandle tween) {
    // Clamping to 0 keeps each start above the -1 that stands for "before the loop".
    if (runner_) runner_->AddStep(handle_, {StepKind::Tween, StepPlace::Insert, std::max(time, 0.0f), tween, {}, 0, 0});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (runner_)
        runner_->AddStep(handle_, {StepKind::Interval, StepPlace::Append, std::max(seconds, 0.0f), {}, {}, 0, 0});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (runner_) runner_->AddStep(handle_, {StepKind::Callback, StepPlace::Append, 0, {}, std::move(fn), 0, 0});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (runner_)
        runner_->AddStep(handle_,
                         {StepKind::Callback, StepPlace::Insert, std::max(time, 0.0f), {}, std::move(fn), 0, 0});
    return *this;
}

}  // namespace pk
