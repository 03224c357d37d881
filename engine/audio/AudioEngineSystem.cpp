/*
 * Passes each engine update on to the audio, and finds that audio through the current engine, if
 * there is one.
 */
#include "engine/audio/AudioEngineSystem.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

void AudioEngineSystem::Update(Engine& e) { audio_->Update(e.clock().unscaledDeltaTime); }

AudioSystem* AudioEngineSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* s = Engine::Current().GetSystem<AudioEngineSystem>();
    return s ? &s->audio() : nullptr;
}

}  // namespace pk
