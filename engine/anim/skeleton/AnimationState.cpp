/*
 * Plays animations on numbered tracks, with cross-fades, queues and notices, and poses a Skeleton
 * from the result. Requests end in Start, which makes an entry current and keeps the old one as
 * the fade source. Update moves every track through Advance, which collects notices in pending_,
 * and calls the listener only after all tracks have moved. Apply changes no playback state: it
 * rebuilds the pose from the setup pose, laying tracks over each other in index order. Entries
 * point into the rig's animations, which data_ keeps alive.
 */
#include "engine/anim/skeleton/AnimationState.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/anim/skeleton/AnimationApply.hpp"
#include "engine/core/Log.hpp"

namespace pk {

// mixes_ reads data_, not the parameter, which has been moved from by then; this relies on data_
// being declared before mixes_. The table is a copy, so SetMix leaves the shared rig alone.
AnimationState::AnimationState(std::shared_ptr<const RigData> data) : data_(std::move(data)), mixes_(data_->mix) {
    tracks_.resize(1);
    pending_.reserve(16);
    dispatching_.reserve(16);
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    int a = data_->FindAnimation(from), b = data_->FindAnimation(to);
    if (a < 0 || b < 0) {
        Log::Warning("rig " + data_->name + ": cannot set a mix between '" + std::string(from) + "' and '" +
                     std::string(to) + "'");
        return;
    }
    mixes_.Set(a, b, std::max(0.0f, duration));
}

const Animation* AnimationState::Find(std::string_view name) const {
    int i = data_->FindAnimation(name);
    if (i < 0) {
        Log::Warning("rig " + data_->name + ": no animation '" + std::string(name) + "'");
        return nullptr;
    }
    return &data_->animations[static_cast<size_t>(i)];
}

// Valid only for pointers into data_->animations, which is what Find returns.
int AnimationState::IndexOf(const Animation* a) const { return static_cast<int>(a - data_->animations.data()); }

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Warning("rig " + data_->name + ": no track " + std::to_string(track));
    return false;
}

// Grows the list on demand, so check the index with ValidTrack first. Growing can move the tracks,
// which invalidates Track references and pointers obtained from GetCurrent.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

void AnimationState::Start(int trackIndex, const TrackEntry& entry, float mix) {
    Track& t = TrackAt(trackIndex);
    // A fade needs something to fade from and a positive length; otherwise this is a hard cut.
    // Only one source is kept, so a fade already under way loses its older animation here.
    if (t.hasCurrent && mix > 0) {
        t.from = t.current;
        t.hasFrom = true;
        t.mixTime = 0;
        t.mixDuration = mix;
    } else {
        t.hasFrom = false;
    }
    t.current = entry;
    t.hasCurrent = true;
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!ValidTrack(track)) return false;
    const Animation* a = Find(name);
    if (!a) return false;
    Track& t = TrackAt(track);
    float mix = t.hasCurrent ? mixes_.Get(IndexOf(t.current.animation), IndexOf(a)) : 0;
    return CrossFadeTo(track, a, loop, mix);
}

bool AnimationState::CrossFade(int track, std::string_view name, bool loop, float mixDuration) {
    if (!ValidTrack(track)) return false;
    const Animation* a = Find(name);
    return a && CrossFadeTo(track, a, loop, std::max(0.0f, mixDuration));
}

bool AnimationState::CrossFadeTo(int track, const Animation* a, bool loop, float mix) {
    // A fresh entry starts at time 0 with speed 1, so a scale set by SetTrackTimeScale does not
    // carry over. The queue is dropped because it was lined up behind the replaced animation.
    TrackEntry e;
    e.animation = a;
    e.loop = loop;
    TrackAt(track).queue.clear();
    Start(track, e, mix);
    return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!ValidTrack(track)) return false;
    const Animation* a = Find(name);
    if (!a) return false;
    Track& t = TrackAt(track);
    if (!t.hasCurrent) return CrossFadeTo(track, a, loop, 0);
    TrackEntry e;
    e.animation = a;
    e.loop = loop;
    e.queuedDelay = delay;
    t.queue.push_back(e);
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() {
    for (Track& t : tracks_) t = Track{};
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.hasCurrent ? &t.current : nullptr;
}

float AnimationState::MixWeight(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 1;
    const Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.hasFrom || t.mixDuration <= 0) return 1;
    return std::clamp(t.mixTime / t.mixDuration, 0.0f, 1.0f);
}

void AnimationState::SetTrackTimeScale(int track, float scale) {
    // Written as a negated comparison so that NaN is caught too; the same form in Update rejects a
    // NaN dt.
    if (!(scale >= 0)) {
        Log::Warning("rig " + data_->name + ": time scale must not be negative, using 0");
        scale = 0;
    }
    if (!ValidTrack(track)) return;
    Track& t = TrackAt(track);
    if (t.hasCurrent) t.current.timeScale = scale;
}

void AnimationState::Update(float dt) {
    if (!(dt > 0)) return;
    for (size_t i = 0; i < tracks_.size(); ++i) Advance(static_cast<int>(i), tracks_[i], dt * timeScale);
    // Listeners run once the tracks are consistent; they may start or replace animations.
    std::swap(pending_, dispatching_);
    // Iterating over the swapped-out list leaves pending_ free for new notices. The animation and
    // event pointers in a notice refer to rig data, so they stay valid even if a listener replaces
    // the track's entry.
    for (const AnimationNotice& n : dispatching_)
        if (listener_) listener_(n);
    dispatching_.clear();
}

void AnimationState::Advance(int trackIndex, Track& t, float dt) {
    if (!t.hasCurrent) return;
    TrackEntry& e = t.current;
    e.time += dt * e.timeScale;
    float d = e.animation->duration;
    auto notify = [&] {
        pending_.push_back({AnimationNotice::Type::Complete, trackIndex, e.animation, e.loopsDone, nullptr});
    };
    // A looping animation of zero length completes once as well, since the loop count below would
    // divide by zero.
    if (d <= 0 || !e.loop) {
        if (!e.completed && e.time >= d) {
            e.completed = true;
            e.loopsDone = 1;
            notify();
        }
    } else {
        // A long step may finish several loops, and each gets its own notice. With d = 0.5 and
        // time reaching 1.2, loops is 2 and the counts 1 and 2 are reported.
        int loops = static_cast<int>(std::floor(e.time / d));
        while (e.loopsDone < loops) {
            ++e.loopsDone;
            notify();
        }
    }
    ScanEvents(trackIndex, e);

    // The outgoing animation keeps moving while it fades, but its events are not scanned and it no
    // longer reports Complete.
    if (t.hasFrom) {
        t.from.time += dt * t.from.timeScale;
        t.mixTime += dt;
        if (t.mixTime >= t.mixDuration) t.hasFrom = false;
    }
    // Time is unwrapped, so a looping entry also gives way after one length plus the delay. With d
    // = 1 and a delay of -0.2 the next one starts fading in at 0.8. This comes after ScanEvents
    // because Start overwrites the entry e refers to.
    if (!t.queue.empty() && e.time >= d + t.queue.front().queuedDelay) {
        TrackEntry next = t.queue.front();
        t.queue.erase(t.queue.begin());
        Start(trackIndex, next, mixes_.Get(IndexOf(e.animation), IndexOf(next.animation)));
    }
}

void AnimationState::ScanEvents(int trackIndex, TrackEntry& e) {
    const std::vector<EventKey>& keys = e.animation->events;
    float prev = e.eventTime, cur = e.time;
    // Stored before the early return, so the next scan begins where this one ended. The window is
    // open below and closed above, so a key exactly on the boundary fires in one scan only.
    e.eventTime = cur;
    if (keys.empty() || cur <= prev) return;
    auto fire = [&](float lo, float hi) {
        for (const EventKey& k : keys)
            if (k.time > lo && k.time <= hi)
                pending_.push_back({AnimationNotice::Type::Event, trackIndex, e.animation, e.loopsDone, &k});
    };
    float d = e.animation->duration;
    if (!e.loop || d <= 0) {
        // Once the playhead has passed the end, nothing more fires. With d = 0 the initial -1
        // still lets a key at 0 fire on the first scan.
        if (prev < std::max(d, 0.0f)) fire(prev, std::min(cur, d));
        return;
    }
    // One pass per loop the playhead crossed; keys at 0 fire at the start of every loop.
    int first = prev < 0 ? 0 : static_cast<int>(std::floor(prev / d));
    int last = static_cast<int>(std::floor(cur / d));
    for (int loop = first; loop <= last; ++loop) {
        float base = static_cast<float>(loop) * d;
        // With d = 1, going from 0.8 to 2.3 scans (0.8, 1], (-1, 1] and (-1, 0.3]. A key at 0.9
        // fires twice, and so does one at 0.1.
        float lo = (loop == first && prev >= 0) ? prev - base : -1.0f;
        float hi = loop == last ? cur - base : d;
        fire(lo, hi);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Timelines address bones and slots by index, which only makes sense on a skeleton of the same
    // rig.
    assert(&skeleton.Data() == data_.get());
    skeleton.SetToSetupPose();
    for (const Track& t : tracks_) {
        if (!t.hasCurrent) continue;
        const TrackEntry& e = t.current;
        float w = 1;
        if (t.hasFrom) {
            w = t.mixDuration > 0 ? std::clamp(t.mixTime / t.mixDuration, 0.0f, 1.0f) : 1.0f;
            const TrackEntry& f = t.from;
            // Properties that both animations key get the outgoing value in full, then move by w.
            // At w = 0.25, going from 10 to 20 gives 12.5; weighting the outgoing one by 0.75
            // first would let the setup pose leak in.
            ApplyAnimation(*f.animation, skeleton, AnimationLocalTime(*f.animation, f.time, f.loop), 1 - w, e.animation,
                           1);
        }
        ApplyAnimation(*e.animation, skeleton, AnimationLocalTime(*e.animation, e.time, e.loop), w);
    }
}

}  // namespace pk
