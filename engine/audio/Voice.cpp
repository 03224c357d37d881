/*
 * Renders single layers into float buffers and provides the finishing steps for whole tracks.
 * RenderLayer adds oscillator output, shaped by filters and an envelope, to what the buffer
 * already holds, so layers and notes mix by repeated calls. Echo, DC removal and tail wrapping
 * then work on full channels, and Finish comes last because it measures the peak and converts to
 * integers.
 */
#include "engine/audio/Voice.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/Dsp.hpp"

namespace pk::synth {
namespace {

// Pitch, envelope and filter coefficients move at this control rate (0.36 ms): finer than
// the ear follows and far cheaper than per sample.
constexpr size_t kBlock = 16;

// A release of 0 still counts as 2 ms here, so a gate of 0.5 s gives a layer 0.502 s long.
float ReleaseOf(const Layer& l) { return std::max(l.env.release, 0.002f); }

}  // namespace

size_t SecondsToFrames(double seconds) {
    // Negative times must be caught before the cast, which would turn them into huge unsigned
    // counts.
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kAudioSampleRate));
}

size_t LayerFrames(const Layer& layer, float gate) { return SecondsToFrames(gate + ReleaseOf(layer)); }

void RenderLayer(const Layer& l, float baseFreq, float gate, float gain, float* out, size_t frames, int note) {
    // The caller's buffer size and the layer's own length both limit the writing.
    frames = std::min(frames, LayerFrames(l, gate));
    dsp::Oscillator osc(l.wave, l.duty, l.seed);
    std::vector<dsp::Filter> filters;
    filters.reserve(l.filters.size());
    for (const auto& params : l.filters) filters.emplace_back(params);
    // Detune is in cents: 1200 doubles the frequency.
    float tune = l.ratio * std::exp2(l.detune / 1200.0f);
    bool noteless = !l.freq && (baseFreq <= 0 || l.wave == Wave::Noise);  // plain white noise
    float envStart = dsp::EnvelopeLevel(l.env, 0.0f, gate);
    for (size_t i0 = 0; i0 < frames; i0 += kBlock) {
        size_t n = std::min(kBlock, frames - i0);
        float t0 = static_cast<float>(i0) / dsp::kRate;
        float t1 = static_cast<float>(i0 + n) / dsp::kRate;
        // Pitch and filters are taken at the block's midpoint and held for all its samples.
        float mid = 0.5f * (t0 + t1);
        float freq = 0;
        if (!noteless) {
            float semis = l.bend.At(mid);
            if (l.vibrato.depth > 0 && mid > l.vibrato.delay) {
                float since = mid - l.vibrato.delay;
                // Vibrato grows to full depth over 0.15 s, and its sine starts from zero, so the
                // pitch does not jump when the delay ends.
                float fadeIn = std::min(1.0f, since / 0.15f);
                semis += l.vibrato.depth * fadeIn * std::sin(6.2831853f * l.vibrato.rate * since);
            }
            freq = (l.freq ? l.freq->At(mid) : baseFreq) * tune * std::exp2(semis / 12.0f);
        }
        for (auto& f : filters) f.Update(mid, note);
        float envEnd = dsp::EnvelopeLevel(l.env, t1, gate);
        for (size_t j = 0; j < n; ++j) {
            float x = osc.Next(freq);
            for (auto& f : filters) x = f.Process(x);
            // The envelope is interpolated across the block, and each block starts from the
            // previous one's end level, which avoids audible steps.
            float env = envStart + (envEnd - envStart) * (static_cast<float>(j) / static_cast<float>(n));
            out[i0 + j] += x * env * gain * l.gain;
        }
        envStart = envEnd;
    }
}

size_t EchoTailFrames(const EchoParams& echo) {
    int repeats = 1;
    if (echo.feedback > 0.001f) {
        float level = std::max(echo.mix, 0.001f);
        // Counts the repeats until mix times the feedback powers reaches 0.001. With mix 0.5 and
        // feedback 0.5 the logarithms give 8.97, rounded up to 9, plus one is 10; a 0.3 s delay
        // then needs 3 s. The total is capped at 6 s.
        repeats = static_cast<int>(std::ceil(std::log(0.001f / level) / std::log(echo.feedback))) + 1;
        repeats = std::clamp(repeats, 1, 64);
    }
    return std::min(SecondsToFrames(echo.delay * repeats), SecondsToFrames(6.0));
}

void AddEcho(const EchoParams& echo, const std::vector<float>& in, std::vector<float>& out) {
    dsp::Echo delay(echo);
    for (size_t i = 0; i < in.size(); ++i) out[i] += echo.mix * delay.Process(in[i]);
}

void RemoveDc(std::vector<float>& channel) {
    dsp::DcBlocker dc;
    for (float& x : channel) x = dc.Process(x);
}

void WrapTail(std::vector<float>& channel, size_t frames) {
    if (frames == 0) return;
    // The modulo lets a tail longer than the loop wrap several times: with 100 frames, sample 250
    // is added to sample 50.
    for (size_t i = frames; i < channel.size(); ++i) channel[i % frames] += channel[i];
    channel.resize(frames);
}

PcmBuffer Finish(const std::vector<float>& left, const std::vector<float>& right, float peak, bool loops) {
    float top = 0;
    for (float x : left) top = std::max(top, std::fabs(x));
    for (float x : right) top = std::max(top, std::fabs(x));
    // One scale serves both channels, which keeps the stereo balance. A top of 2 with peak 0.9
    // gives 0.45, and near silence gives 0 instead of a division by almost nothing.
    float scale = top > 1e-9f ? peak / top : 0.0f;
    PcmBuffer pcm;
    pcm.loops = loops;
    pcm.samples.resize(left.size() * 2);
    auto convert = [&](float x) {
        float v = std::clamp(x * scale, -1.0f, 1.0f) * 32767.0f;
        return static_cast<int16_t>(std::lround(v));
    };
    for (size_t i = 0; i < left.size(); ++i) {
        pcm.samples[2 * i] = convert(left[i]);
        pcm.samples[2 * i + 1] = convert(right[i]);
    }
    return pcm;
}

}  // namespace pk::synth
