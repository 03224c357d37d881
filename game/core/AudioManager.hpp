#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "game/core/SceneSingleton.hpp"

namespace pk {
class AudioSystem;
}

namespace pk::GameTool {

struct MusicTrack {
    std::string name;
    std::string track;  // clip name
    static auto Fields() {
        return std::make_tuple(Member("name", &MusicTrack::name), Member("track", &MusicTrack::track));
    }
};

struct Sound {
    std::string name;
    std::vector<std::string> clips;
    static auto Fields() { return std::make_tuple(Member("name", &Sound::name), Member("clips", &Sound::clips)); }
};

// The game's one audio service: music with a cross-fade, effects by name (one per name per
// 0.2 s window, however many objects ask), volumes and mute kept in the save store.
// Without tracks or sounds set in the scene, every synthesised clip plays under its own name.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    std::vector<MusicTrack> tracks;
    std::vector<Sound> sounds;
    float music_volume_max = 0.7f;
    std::string currentTrack;
    static inline std::vector<std::string> mixBuffer;  // played in this window; kept small, reused
    static constexpr float mixBufferClearDelay = 0.2f;

    void Start() override;
    void Update() override;

    void PlayMusic(const std::string& name);
    void Shot(const std::string& name);
    void MusicOn(bool off);
    void EffectOn(bool off);
    void ChangeMusicVolume(float v);
    void ChangeSFXVolume(float v);
    void Mute(bool v);

    static float musicVolume();
    static void SetmusicVolume(float v);
    static float sfxVolume();
    static void SetsfxVolume(float v);
    static bool IsMute();
    static void SetIsMute(bool v);

    // The sound of that name, or null. Without a sounds list, a clip of that name.
    const Sound* GetSoundByName(const std::string& name);
    // The clip of the track of that name ("" when none).
    std::string FindTrackClip(const std::string& name) const;

private:
    Routine CrossFade(std::string clip);
    AudioSystem* audio() const;
    float windowClock_ = 0;
    Sound lookup_;
    RoutineHandle fade_;
};

}  // namespace pk::GameTool
