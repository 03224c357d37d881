#pragma once
#include <memory>
#include <string>

#include "engine/audio/PcmBuffer.hpp"

namespace pk {

// A clip as the backends see it. `pcm` may be empty for a backend that needs no samples.
struct ClipData {
    std::string name;
    double seconds = 0;
    std::shared_ptr<const PcmBuffer> pcm;
};

using SourceId = int;

// Where sound goes: a real device (SdlMixerBackend) or nowhere (SilentBackend). Both keep the
// same playing state, so that the game behaves the same with or without a device.
// Volumes are 0..1. While everything is paused, newly started music and sources start paused;
// effects requested then are dropped (they would all burst out together on resume).
// A source's loop setting takes effect at its next Play.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False for a backend that only keeps state; the system then never renders samples.
    virtual bool NeedsPcm() const = 0;

    virtual void PlayMusic(const ClipData& clip, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    virtual void PlayEffect(const ClipData& clip, float volume) = 0;
    virtual int PlayingEffects() const = 0;

    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId id) = 0;
    virtual void PlaySource(SourceId id, const ClipData& clip, float volume, bool loop) = 0;
    virtual void StopSource(SourceId id) = 0;
    virtual void SetSourceVolume(SourceId id, float volume) = 0;
    virtual bool IsSourcePlaying(SourceId id) const = 0;
    // Seconds into the clip the source is at (wraps when looping).
    virtual double SourceTime(SourceId id) const = 0;

    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool IsPaused() const = 0;
    virtual void SetMasterVolume(float volume) = 0;

    // Called once a frame with unscaled seconds.
    virtual void Update(double dt) = 0;
};

enum class AudioOutput { Device, Silent };

// Sets SDL's audio hints; call before SDL_Init. For Silent it forces SDL's dummy audio
// driver, so that nothing in the process can open a sound device.
void ConfigureAudioHints(AudioOutput output);

// Device tries SDL_mixer and falls back to silent with one warning when no device opens.
std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output);

}  // namespace pk
