#pragma once
#include <cstdint>
#include <vector>

namespace pk {

constexpr int kAudioSampleRate = 44100;
constexpr int kAudioChannels = 2;

// Finished clip audio: 44.1 kHz, 16-bit, stereo interleaved (the mixer's own format, so a
// device can play it without converting).
struct PcmBuffer {
    std::vector<int16_t> samples;
    bool loops = false;  // rendered so that its end joins its start

    size_t Frames() const { return samples.size() / kAudioChannels; }
    double Seconds() const { return static_cast<double>(Frames()) / kAudioSampleRate; }
};

}  // namespace pk
