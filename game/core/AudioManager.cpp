/*
 * Plays music and effects by name through the engine's AudioSystem and keeps volumes and mute in
 * Prefs. Music runs in a coroutine that fades the old track out and the new one in, while effects
 * pass through mixBuffer, which blocks repeats until Update empties it. Without an AudioSystem
 * nothing plays, but settings are still stored.
 */
#include "game/core/AudioManager.hpp"

#include <algorithm>

#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/run/Prefs.hpp"

namespace pk::GameTool {

PK_REGISTER_COMPONENT(AudioManager, [](TypeBuilder<AudioManager>& t) {
    t.Field("tracks", &AudioManager::tracks)
        .Field("sounds", &AudioManager::sounds)
        .Field("music_volume_max", &AudioManager::music_volume_max);
});

float AudioManager::musicVolume() { return Prefs::Get().GetFloat("Music Volume", 1); }
void AudioManager::SetmusicVolume(float v) { Prefs::Get().SetFloat("Music Volume", v); }
float AudioManager::sfxVolume() { return Prefs::Get().GetFloat("SFX Volume", 1); }
void AudioManager::SetsfxVolume(float v) { Prefs::Get().SetFloat("SFX Volume", v); }
bool AudioManager::IsMute() { return Prefs::Get().GetInt("IsMute", 0) == 1; }
void AudioManager::SetIsMute(bool v) { Prefs::Get().SetInt("IsMute", v ? 1 : 0); }

AudioSystem* AudioManager::audio() const { return AudioEngineSystem::Current(); }

void AudioManager::Start() {
    // Writing the stored volumes back makes sure the keys exist.
    float sfx = sfxVolume(), music = musicVolume();
    SetsfxVolume(sfx);
    SetmusicVolume(music);
    ChangeMusicVolume(music);
    ChangeSFXVolume(sfx);
    if (AudioSystem* a = audio()) {
        if (IsMute())
            a->PauseAll();
        else
            a->ResumeAll();
    }
    windowClock_ = 0;
}

void AudioManager::Update() {
    // Unscaled time keeps the window running while the game's time scale is zero.
    windowClock_ += Time::unscaledDeltaTime();
    // One clock serves all names: a sound played 0.19 s into the window may play again about 0.01
    // s later.
    if (windowClock_ >= mixBufferClearDelay) {
        mixBuffer.clear();
        windowClock_ = 0;
    }
}

void AudioManager::ChangeMusicVolume(float v) {
    SetmusicVolume(v);
    // The stored volume is a share of music_volume_max: 0.5 with a maximum of 0.7 sends 0.35.
    if (AudioSystem* a = audio()) a->SetMusicVolume(v * music_volume_max);
}

// Storing is enough, since Shot reads the volume for each effect.
void AudioManager::ChangeSFXVolume(float v) { SetsfxVolume(v); }

void AudioManager::Mute(bool v) {
    if (AudioSystem* a = audio()) {
        if (v)
            a->PauseAll();
        else
            a->ResumeAll();
    }
    // Stored even without an AudioSystem, so that Start can apply it later.
    SetIsMute(v);
}

// True silences the music; false stores 0.5, whatever the volume was before.
void AudioManager::MusicOn(bool off) { ChangeMusicVolume(off ? 0.0f : 0.5f); }
void AudioManager::EffectOn(bool off) { ChangeSFXVolume(off ? 0.0f : 1.0f); }

const Sound* AudioManager::GetSoundByName(const std::string& name) {
    for (auto& s : sounds)
        if (s.name == name) return &s;
    // A filled sounds list is strict: an unlisted name gives null even if a clip has that name.
    if (!sounds.empty()) return nullptr;
    AudioSystem* a = audio();
    if (!a || !a->HasClip(name)) return nullptr;
    // The result points at this one shared entry, so the next fallback lookup overwrites it.
    lookup_.name = name;
    lookup_.clips.assign(1, name);
    return &lookup_;
}

std::string AudioManager::FindTrackClip(const std::string& name) const {
    // Searched from the back, so the last of several tracks with the same name wins, whereas
    // sounds takes the first.
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
        if (it->name == name) return it->track;
    if (!tracks.empty()) return "";
    AudioSystem* a = audio();
    return (a && a->HasClip(name)) ? name : "";
}

void AudioManager::Shot(const std::string& name) {
    const Sound* s = GetSoundByName(name);
    if (!s) return;
    if (std::find(mixBuffer.begin(), mixBuffer.end(), name) != mixBuffer.end()) return;
    if (s->clips.empty()) return;
    if (mixBuffer.capacity() == 0) mixBuffer.reserve(16);
    mixBuffer.push_back(name);
    if (AudioSystem* a = audio()) a->PlayEffect(s->clips.front(), sfxVolume());
}

void AudioManager::PlayMusic(const std::string& name) {
    if (!name.empty()) currentTrack = name;
    // Two fades at once would both set the music volume.
    StopRoutine(fade_);
    fade_ = StartRoutine(CrossFade(FindTrackClip(name)));
}

// The clip is taken by value because the coroutine outlives the caller's string.
Routine AudioManager::CrossFade(std::string clip) {
    // Volumes follow the fraction of the fade done, so neither end of it jumps.
    constexpr float kFade = 0.3f;
    AudioSystem* a = audio();
    if (!a) co_return;
    if (a->IsMusicPlaying()) {
        for (float t = 0; t < kFade; t += Time::unscaledDeltaTime()) {
            // The volume is read again each frame, so a change during the fade is followed. At 0.1
            // s the factor is (0.3 - 0.1) / 0.3, about 0.67.
            a->SetMusicVolume((kFade - t) / kFade * musicVolume() * music_volume_max);
            co_await NextFrame();
        }
    }
    // A name that matched no track arrives here as "", so the music fades out and stops.
    if (clip.empty()) {
        a->StopMusic();
        co_return;
    }
    a->PlayMusic(clip, 0.0f, true);
    for (float t = 0; t < kFade; t += Time::unscaledDeltaTime()) {
        a->SetMusicVolume(t / kFade * musicVolume() * music_volume_max);
        co_await NextFrame();
    }
    // The loop ends before its factor reaches 1, so the full volume is set here.
    a->SetMusicVolume(musicVolume() * music_volume_max);
}

}  // namespace pk::GameTool
