/*
 * Plays a saw's sound while the saw is in view and audio is allowed. Visibility callbacks and the
 * ActiveAudio event each store their half of that condition, so either can start the sound when
 * the other already holds.
 */
#include "game/objects/AudioSaw.hpp"

#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AudioSaw, [](TypeBuilder<AudioSaw>& t) {
    t.Field("audio", &AudioSaw::audio).Field("checkStop", &AudioSaw::checkStop);
});

using GameTool::AudioManager;

void AudioSaw::Awake() {
    if (AudioSystem* a = AudioEngineSystem::Current()) source_ = a->CreateSource(audio, true);
}

void AudioSaw::OnEnable() {
    audio_ = GameTool::EventDispatcher::RegisterListener(EventID::ActiveAudio, [this](Component*, const EventParam& p) {
        if (auto* on = std::get_if<bool>(&p)) OnActiveAudio(*on);
    });
    // Silent until it comes into view or ActiveAudio asks for sound.
    source_.Stop();
}

// A saw switched off must not go on whirring where nobody can stop it.
void AudioSaw::OnDisable() {
    audio_.Reset();
    source_.Stop();
}

void AudioSaw::OnBecameVisible() {
    // Starts only at full effects volume; 0.5, for example, keeps it silent here.
    if (!AudioManager::IsMute() && AudioManager::sfxVolume() == 1.0f && checkStop) source_.Play();
    // Recorded even when nothing was played, so a later ActiveAudio can start the sound.
    checkOnBecameVisible = true;
}

void AudioSaw::OnBecameInvisible() {
    source_.Stop();
    checkOnBecameVisible = false;
}

void AudioSaw::OnActiveAudio(bool active) {
    checkStop = active;
    if (!active || !checkOnBecameVisible || AudioManager::IsMute())
        source_.Stop();
    else if (!source_.IsPlaying())  // already whirring: no restart from the top
        source_.Play();
}

}  // namespace pk
