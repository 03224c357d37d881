#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/PlayClock.hpp"

struct Mix_Chunk;

namespace pk {

// Sound through SDL_mixer. Channel 0 plays music (a synthesised buffer looped by the mixer,
// so the loop point is sample-exact); the next channels belong to looping sources and the
// rest to effects, which mix and steal the oldest when all are busy.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default device; returns null and the reason when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool NeedsPcm() const override { return true; }
    void PlayMusic(const ClipData& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void PlayEffect(const ClipData& clip, float volume) override;
    int PlayingEffects() const override;
    SourceId CreateSource() override;
    void DestroySource(SourceId id) override;
    void PlaySource(SourceId id, const ClipData& clip, float volume, bool loop) override;
    void StopSource(SourceId id) override;
    void SetSourceVolume(SourceId id, float volume) override;
    bool IsSourcePlaying(SourceId id) const override;
    double SourceTime(SourceId id) const override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPaused() const override { return paused_; }
    void SetMasterVolume(float volume) override;
    void Update(double dt) override;

    static constexpr int kMusicChannel = 0;
    static constexpr int kSourceChannels = 16;
    static constexpr int kEffectChannels = 32;
    static constexpr int kChannels = 1 + kSourceChannels + kEffectChannels;

private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const ClipData& clip);
    void StartOn(int channel, Mix_Chunk* chunk, float volume, bool loop);
    void ApplyVolume(int channel);
    int SourceChannel(SourceId id) const;  // -1 when the source holds no channel

    struct Channel {
        float volume = 1;
        SourceId owner = 0;
    };
    struct Source {
        int channel = -1;
        PlayClock clock;
    };
    // Chunks point into the buffers they were made from, so the buffers live as long.
    std::map<const PcmBuffer*, std::pair<Mix_Chunk*, std::shared_ptr<const PcmBuffer>>> chunks_;
    Channel channels_[kChannels];
    std::unordered_map<SourceId, Source> sources_;
    SourceId nextSource_ = 1;
    bool paused_ = false;
    float master_ = 1;
    bool warnedSourceSteal_ = false;
};

}  // namespace pk
