/*
 * Picks the sound output for a run: the SDL hints are set first, since SDL reads the driver hint
 * when its audio starts, and a silent backend takes over if no device opens.
 */
#include <SDL.h>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/SdlMixerBackend.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/core/Log.hpp"

namespace pk {

void ConfigureAudioHints(AudioOutput output) {
    if (output == AudioOutput::Silent) {
        // Override beats SDL_AUDIODRIVER from the environment: headless must never reach a device.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        return;
    }
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Pebble Knight");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Game");
}

std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output) {
    ConfigureAudioHints(output);
    if (output == AudioOutput::Silent) return std::make_unique<SilentBackend>();
    std::string error;
    // Having no device is not an error for the caller: the reason is logged and a usable backend
    // still comes back.
    if (auto device = SdlMixerBackend::Open(error)) return device;
    Log::Warning("Audio: no sound device (" + error + "); playing silent");
    return std::make_unique<SilentBackend>();
}

}  // namespace pk
