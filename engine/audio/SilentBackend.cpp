/*
 * Simulates playback with clocks alone: play calls start a PlayClock from the clip's length,
 * Update moves it on, and the queries read it. Nothing advances between Update calls, and pausing
 * works by making Update return early.
 */
#include "engine/audio/SilentBackend.hpp"

#include <SDL.h>

#include <algorithm>

namespace pk {

SilentBackend::SilentBackend() {
    // Should anything initialise SDL audio after us, it must not reach a device either.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

void SilentBackend::PlayMusic(const ClipData& clip, float volume, bool loop) {
    musicName_ = clip.name;
    musicVolume_ = volume;
    music_.Start(clip.seconds, loop);
}

void SilentBackend::PlayEffect(const ClipData& clip, float) {
    // Effects are dropped during a pause, while music and sources may start and then wait at their
    // first position.
    if (paused_) return;
    PlayClock c;
    c.Start(clip.seconds, false);
    // A clock that is not running after Start is left out, so it never counts as a playing effect.
    if (c.playing) effects_.push_back(c);
}

SourceId SilentBackend::CreateSource() {
    SourceId id = nextSource_++;
    sources_[id] = Source{};
    return id;
}

void SilentBackend::PlaySource(SourceId id, const ClipData& clip, float volume, bool loop) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    it->second.volume = volume;
    it->second.clock.Start(clip.seconds, loop);
}

void SilentBackend::StopSource(SourceId id) {
    if (auto it = sources_.find(id); it != sources_.end()) it->second.clock.Stop();
}

void SilentBackend::SetSourceVolume(SourceId id, float volume) {
    if (auto it = sources_.find(id); it != sources_.end()) it->second.volume = volume;
}

bool SilentBackend::IsSourcePlaying(SourceId id) const {
    auto it = sources_.find(id);
    return it != sources_.end() && it->second.clock.playing;
}

double SilentBackend::SourceTime(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? 0.0 : it->second.clock.position;
}

float SilentBackend::SourceVolume(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? 0.0f : it->second.volume;
}

void SilentBackend::Update(double dt) {
    if (paused_) return;
    music_.Advance(dt);
    for (auto& e : effects_) e.Advance(dt);
    // Finished effects are removed after every clock has moved, which lets PlayingEffects simply
    // return the vector's size.
    std::erase_if(effects_, [](const PlayClock& c) { return !c.playing; });
    for (auto& [id, s] : sources_) s.clock.Advance(dt);
}

}  // namespace pk
