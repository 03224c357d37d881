/*
 * Plays clips through SDL_mixer on fixed channels: 0 for music, 1 to 16 for sources, 17 to 48 for
 * effects. A play call gets a cached chunk from ChunkFor, picks a channel and passes both to
 * StartOn, which deals with pausing and volume. channels_ keeps each channel's volume before the
 * master is applied, plus the source that owns it, while sources_ keeps each source's channel and
 * clock. A source holds a channel only while both tables agree. Update must be called regularly,
 * since it alone moves the source clocks.
 */
#include "engine/audio/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace pk {
namespace {

constexpr int kEffectGroup = 1;
constexpr int kSourceGroup = 2;
constexpr int kFirstSource = 1;
constexpr int kFirstEffect = kFirstSource + SdlMixerBackend::kSourceChannels;

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, and our buffers stay playable as-is.
    if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, kAudioChannels, 1024, nullptr, 0) != 0) {
        // The message is read before the subsystem is shut down, so that the cleanup cannot
        // replace it. No backend exists yet, so its destructor will not undo the init.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Channels must exist before they can be grouped, and SDL_mixer starts with only 8. Group
    // bounds are inclusive, hence the "- 1" on both upper ends.
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kFirstEffect);  // music and sources are never picked for an effect
    Mix_GroupChannels(kFirstSource, kFirstEffect - 1, kSourceGroup);
    Mix_GroupChannels(kFirstEffect, kChannels - 1, kEffectGroup);
    for (int c = 0; c < kChannels; ++c) backend->ApplyVolume(c);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback stops before the chunks are freed. The sample buffers go last, when chunks_ itself
    // is destroyed after this body, so the mixer never reads released memory.
    Mix_HaltChannel(-1);
    for (auto& [pcm, entry] : chunks_) Mix_FreeChunk(entry.first);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const ClipData& clip) {
    if (!clip.pcm || clip.pcm->samples.empty()) return nullptr;
    // The buffer's address is a sound key because the entry also holds a shared_ptr to it: while
    // the entry exists, no other buffer can take that address.
    auto it = chunks_.find(clip.pcm.get());
    if (it != chunks_.end()) return it->second.first;
    // The mixer keeps this pointer instead of copying the samples, and its size argument counts
    // bytes, not samples. The cast only satisfies the non-const signature.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.pcm->samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.pcm->samples.size() * sizeof(int16_t)));
    if (!chunk) {
        Log::Warning("Audio: cannot make a mixer chunk for '" + clip.name + "': " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.pcm.get(), std::make_pair(chunk, clip.pcm));
    return chunk;
}

void SdlMixerBackend::ApplyVolume(int channel) {
    // Only the product is clamped; the stored volume stays as given, so a later master change
    // starts from it. Volume 0.5 with master 0.5 gives 0.25, which is 32 of the mixer's 128 steps.
    float v = std::clamp(channels_[channel].volume * master_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::StartOn(int channel, Mix_Chunk* chunk, float volume, bool loop) {
    channels_[channel].volume = volume;
    if (paused_) {
        // Start silent and pause at once, so not one sample slips out before the pause.
        Mix_Volume(channel, 0);
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        Mix_Pause(channel);
    } else {
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
    // This also lifts the zero set in the paused branch, so the sound has its proper level once
    // resumed.
    ApplyVolume(channel);
}

void SdlMixerBackend::PlayMusic(const ClipData& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    // A clip without samples leaves the current music running.
    if (!chunk) return;
    StartOn(kMusicChannel, chunk, volume, loop);
}

void SdlMixerBackend::SetMusicVolume(float volume) {
    channels_[kMusicChannel].volume = volume;
    ApplyVolume(kMusicChannel);
}

void SdlMixerBackend::StopMusic() { Mix_HaltChannel(kMusicChannel); }

bool SdlMixerBackend::IsMusicPlaying() const { return Mix_Playing(kMusicChannel) != 0; }

void SdlMixerBackend::PlayEffect(const ClipData& clip, float volume) {
    // Effects asked for during a pause are dropped, whereas music and sources are started paused
    // and sound after ResumeAll.
    if (paused_) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    StartOn(channel, chunk, volume, false);
}

int SdlMixerBackend::PlayingEffects() const {
    int n = 0;
    // Mix_Playing also counts paused channels, so a pause does not change the result.
    for (int c = kFirstEffect; c < kChannels; ++c) n += Mix_Playing(c) ? 1 : 0;
    return n;
}

SourceId SdlMixerBackend::CreateSource() {
    // Ids begin at 1, which leaves 0 free to mean "no owner" in channels_.
    SourceId id = nextSource_++;
    sources_[id] = Source{};
    return id;
}

int SdlMixerBackend::SourceChannel(SourceId id) const {
    auto it = sources_.find(id);
    if (it == sources_.end() || it->second.channel < 0) return -1;
    // A stolen channel is not cleared in the source that lost it, so the owner decides. If source
    // 3 remembers channel 5 but source 9 has taken it, source 3 gets -1 and cannot stop or alter
    // the other's sound.
    return channels_[it->second.channel].owner == id ? it->second.channel : -1;
}

void SdlMixerBackend::DestroySource(SourceId id) {
    // Stopping comes first because the channel is found through the entry erased next.
    StopSource(id);
    sources_.erase(id);
}

void SdlMixerBackend::PlaySource(SourceId id, const ClipData& clip, float volume, bool loop) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // A source restarts on the channel it still owns; otherwise it takes a free one, and failing
    // that the one started longest ago.
    int channel = SourceChannel(id);
    if (channel < 0) channel = Mix_GroupAvailable(kSourceGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kSourceGroup);
        if (channel < 0) return;
        if (!warnedSourceSteal_) {
            Log::Warning("Audio: more than 16 sources playing at once; the oldest is cut off");
            warnedSourceSteal_ = true;
        }
    }
    Mix_HaltChannel(channel);
    // Overwriting the owner is what detaches any previous source from this channel.
    channels_[channel].owner = id;
    it->second.channel = channel;
    it->second.clock.Start(clip.seconds, loop);
    StartOn(channel, chunk, volume, loop);
}

void SdlMixerBackend::StopSource(SourceId id) {
    int channel = SourceChannel(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[channel].owner = 0;
    }
    // This part runs even if the channel was stolen, so the stale channel number and clock are
    // reset too.
    if (auto it = sources_.find(id); it != sources_.end()) {
        it->second.channel = -1;
        it->second.clock.Stop();
    }
}

void SdlMixerBackend::SetSourceVolume(SourceId id, float volume) {
    int channel = SourceChannel(id);
    // Without a channel the new volume is not kept; the next PlaySource brings its own.
    if (channel < 0) return;
    channels_[channel].volume = volume;
    ApplyVolume(channel);
}

bool SdlMixerBackend::IsSourcePlaying(SourceId id) const {
    int channel = SourceChannel(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

double SdlMixerBackend::SourceTime(SourceId id) const {
    if (!IsSourcePlaying(id)) return 0.0;
    // The lookup cannot throw, since a playing source is known to be in sources_.
    return sources_.at(id).clock.position;
}

void SdlMixerBackend::PauseAll() {
    paused_ = true;
    Mix_Pause(-1);
}

void SdlMixerBackend::ResumeAll() {
    paused_ = false;
    Mix_Resume(-1);
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    master_ = volume;
    for (int c = 0; c < kChannels; ++c) ApplyVolume(c);
}

void SdlMixerBackend::Update(double dt) {
    // Clocks stand still with the paused channels, which keeps SourceTime in step with the sound.
    if (paused_) return;
    for (auto& [id, s] : sources_) s.clock.Advance(dt);
}

}  // namespace pk
