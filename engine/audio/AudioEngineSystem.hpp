#pragma once
#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/EngineSystem.hpp"

namespace pk {

// Puts the audio system into the frame loop (its clocks run on unscaled time, so sound goes
// on during a pause) and makes it reachable from game code.
class AudioEngineSystem : public EngineSystem {
public:
    explicit AudioEngineSystem(std::unique_ptr<AudioSystem> audio) : audio_(std::move(audio)) {}
    const char* Name() const override { return "audio"; }
    void Update(Engine& e) override;
    AudioSystem& audio() { return *audio_; }

    // The running engine's audio, or null when the run has none (some tests).
    static AudioSystem* Current();

private:
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace pk
