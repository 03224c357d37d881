#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/PlayClock.hpp"

namespace pk {

// Plays nothing and opens no device, but keeps every clock and volume as a device would,
// so that headless runs and tests see the same state as the window game.
class SilentBackend : public AudioBackend {
public:
    SilentBackend();

    bool NeedsPcm() const override { return false; }
    void PlayMusic(const ClipData& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    void StopMusic() override { music_.Stop(); }
    bool IsMusicPlaying() const override { return music_.playing; }
    void PlayEffect(const ClipData& clip, float volume) override;
    int PlayingEffects() const override { return static_cast<int>(effects_.size()); }
    SourceId CreateSource() override;
    void DestroySource(SourceId id) override { sources_.erase(id); }
    void PlaySource(SourceId id, const ClipData& clip, float volume, bool loop) override;
    void StopSource(SourceId id) override;
    void SetSourceVolume(SourceId id, float volume) override;
    bool IsSourcePlaying(SourceId id) const override;
    double SourceTime(SourceId id) const override;
    void PauseAll() override { paused_ = true; }
    void ResumeAll() override { paused_ = false; }
    bool IsPaused() const override { return paused_; }
    void SetMasterVolume(float volume) override { master_ = volume; }
    void Update(double dt) override;

    // What a device would be told, for tests.
    const std::string& MusicName() const { return musicName_; }
    double MusicTime() const { return music_.position; }
    float MusicVolume() const { return musicVolume_; }
    float MasterVolume() const { return master_; }
    float SourceVolume(SourceId id) const;

private:
    struct Source {
        PlayClock clock;
        float volume = 1;
    };
    PlayClock music_;
    std::string musicName_;
    float musicVolume_ = 1, master_ = 1;
    std::vector<PlayClock> effects_;
    std::unordered_map<SourceId, Source> sources_;
    SourceId nextSource_ = 1;
    bool paused_ = false;
};

}  // namespace pk
