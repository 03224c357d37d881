#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.hpp"

namespace pk {

namespace detail {
class AudioCore;
}

// A sound that can be started, stopped and looped, such as a saw's whirr. Made by
// AudioSystem::CreateSource; owns its voice and frees it when destroyed. If the audio system
// goes first, the handle stays safe and reads as stopped.
class SoundSource {
public:
    SoundSource() = default;
    ~SoundSource();
    SoundSource(SoundSource&& other) noexcept;
    SoundSource& operator=(SoundSource&& other) noexcept;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Starts from the beginning (again, if playing).
    void Play();
    void Stop();
    void SetVolume(float volume);
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    bool IsPlaying() const;
    double Time() const;  // seconds into the clip
    float Volume() const { return volume_; }
    bool Loop() const { return loop_; }
    const std::string& Clip() const { return clip_; }
    // False for a default-made handle, an unknown clip, or after the audio system is gone.
    bool Valid() const { return id_ != 0 && !core_.expired(); }

private:
    friend class AudioSystem;
    SoundSource(std::weak_ptr<detail::AudioCore> core, SourceId id, std::string clip, bool loop);
    void Release();

    std::weak_ptr<detail::AudioCore> core_;
    SourceId id_ = 0;
    std::string clip_;
    float volume_ = 1;
    bool loop_ = true;
};

}  // namespace pk
