#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/PcmBuffer.hpp"
#include "engine/audio/Recipe.hpp"

// Shared by the effect renderer and the sequencer; not part of the module's API.
namespace pk::synth {

size_t SecondsToFrames(double seconds);

// Frames one layer sounds for when its gate is open for `gate` seconds (release included,
// start offset not).
size_t LayerFrames(const Layer& layer, float gate);

// Adds one trigger of a layer into out[0, frames). baseFreq is used when the layer has no
// frequency of its own; `note` counts the layer's notes (formants may change per note).
// Noise ignores notes: it is white unless the layer gives a frequency.
void RenderLayer(const Layer& layer, float baseFreq, float gate, float gain, float* out, size_t frames, int note = 0);

// Echo tail length: until the repeats fall below -60 dB.
size_t EchoTailFrames(const EchoParams& echo);

// Adds the echo of `in` (wet only, scaled by mix) into `out`; both the same length.
void AddEcho(const EchoParams& echo, const std::vector<float>& in, std::vector<float>& out);

void RemoveDc(std::vector<float>& channel);

// Folds everything past `frames` back onto the start, so that a loop's ringing tail sounds
// over its beginning as it would on the next pass.
void WrapTail(std::vector<float>& channel, size_t frames);

// Scales both channels to the wanted peak and converts to 16-bit interleaved.
PcmBuffer Finish(const std::vector<float>& left, const std::vector<float>& right, float peak, bool loops);

}  // namespace pk::synth
