#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/audio/SoundSource.hpp"

namespace pk {

namespace detail {
class AudioCore;
}

// The audio the game uses: synthesised clips by name, one music track, effects that mix,
// and looping sources. Main thread only. Volumes are 0..1 (outside values are clamped).
class AudioSystem {
public:
    // Called with kind "sound" or "music" and the clip name whenever one is started (also
    // when nothing is audible: silent backend, volume 0, all paused).
    using ReportHook = std::function<void(std::string_view kind, std::string_view name)>;

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Reads the recipes in contentDir/audio. Errors are logged and returned; the good
    // recipes load regardless. With a device, the clips then render in the background; an
    // effect asked for before its turn is rendered on the spot (a few milliseconds).
    AudioLoadReport LoadRecipes(const std::filesystem::path& contentDir);

    bool HasClip(std::string_view name) const;
    double ClipSeconds(std::string_view name) const;  // 0 for an unknown clip
    std::vector<std::string> ClipNames() const;

    // Replaces the music. A track still rendering starts as soon as it is ready.
    void PlayMusic(std::string_view name, float volume = 1, bool loop = true);
    void SetMusicVolume(float volume);
    void StopMusic();
    bool IsMusicPlaying() const;              // true also while the requested track is rendering
    const std::string& CurrentMusic() const;  // the last track asked for
    float MusicVolume() const;

    void PlayEffect(std::string_view name, float volume = 1);
    int PlayingEffects() const;

    // An unknown clip gives an invalid handle whose calls do nothing (with one warning).
    SoundSource CreateSource(std::string_view clip, bool loop = true);

    void PauseAll();
    void ResumeAll();
    bool IsPaused() const;
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    void SetReportHook(ReportHook hook);

    // Once a frame with unscaled seconds: advances clocks, starts music whose samples arrived.
    void Update(double dt);

    const AudioBackend& Backend() const;

private:
    std::shared_ptr<detail::AudioCore> core_;
};

}  // namespace pk
