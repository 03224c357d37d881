#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton/RigData.hpp"
#include "engine/anim/skeleton/Skeleton.hpp"

namespace pk {

// What plays on one track. Read it through AnimationState::GetCurrent; the state owns it.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;         // seconds into the animation, unwrapped
    float timeScale = 1;    // this entry's speed
    float queuedDelay = 0;  // queued entries: start this long after the previous one's end
    float eventTime = -1;   // playhead of the last event scan; -1 before the first update
    int loopsDone = 0;
    bool completed = false;
};

// Reported to the listener after Update has finished, so the listener may start animations.
struct AnimationNotice {
    enum class Type { Complete, Event };
    Type type = Type::Complete;
    int track = 0;
    const Animation* animation = nullptr;
    int loopCount = 0;                // Complete: loops finished so far (1 for the first)
    const EventKey* event = nullptr;  // Event only
};

// Plays animations on numbered tracks and poses a Skeleton from them. Higher tracks are
// applied over lower ones. Setting an animation on a busy track cross-fades from the old one
// over the mix duration (per-pair, else the default mix; a mix set while another is under
// way starts from the newer animation). A non-looping animation holds its last frame and
// reports Complete once; a looping one reports Complete at the end of every loop. An
// animation replaced before it ends reports nothing.
class AnimationState {
public:
    using Listener = std::function<void(const AnimationNotice&)>;
    static constexpr int kMaxTracks = 16;  // tracks 0..15; others are refused with a warning

    explicit AnimationState(std::shared_ptr<const RigData> data);

    const RigData& Data() const { return *data_; }
    MixTable& Mixes() { return mixes_; }  // starts as the rig's table
    void SetMix(std::string_view from, std::string_view to, float duration);

    // Unknown names log a warning, leave the track as it was and return false.
    bool SetAnimation(int track, std::string_view name, bool loop);
    bool CrossFade(int track, std::string_view name, bool loop, float mixDuration);
    // Starts `name` once the entry before it (the current one, or the last queued) has played
    // its length plus `delay` (negative to begin the cross-fade early). On an empty track it
    // starts at once.
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();

    const TrackEntry* GetCurrent(int track) const;
    // The weight of the current entry against the one it is fading from, 0..1 (1 when not mixing).
    float MixWeight(int track) const;
    void SetTrackTimeScale(int track, float scale);
    float timeScale = 1;  // scales every track

    void SetListener(Listener listener) { listener_ = std::move(listener); }

    void Update(float dt);
    // Poses the skeleton from its setup pose: after Apply the pose depends on the tracks alone,
    // so hand-made slot changes belong after it.
    void Apply(Skeleton& skeleton) const;

private:
    struct Track {
        bool hasCurrent = false, hasFrom = false;
        TrackEntry current, from;
        float mixTime = 0, mixDuration = 0;
        std::vector<TrackEntry> queue;
    };
    const Animation* Find(std::string_view name) const;
    int IndexOf(const Animation* a) const;
    bool CrossFadeTo(int track, const Animation* a, bool loop, float mix);
    bool ValidTrack(int track) const;
    Track& TrackAt(int track);
    void Start(int trackIndex, const TrackEntry& entry, float mix);
    void Advance(int trackIndex, Track& t, float dt);
    void ScanEvents(int trackIndex, TrackEntry& e);

    std::shared_ptr<const RigData> data_;
    MixTable mixes_;
    std::vector<Track> tracks_;
    std::vector<AnimationNotice> pending_, dispatching_;
    Listener listener_;
};

}  // namespace pk
