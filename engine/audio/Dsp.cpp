/*
 * Makes and shapes sound one sample per call at kRate: an oscillator supplies the wave, filters
 * colour it, an echo adds repeats and EnvelopeLevel gives the gain. Oscillators, filters and
 * echoes keep phase or memory between calls, so each object serves one stream of samples in order.
 * Set and Update only recompute coefficients and leave that memory alone, so they can be repeated
 * while a curve moves, but must run once before the first sample. Filter keeps a pointer to its
 * FilterParams, which must outlive it.
 */
#include "engine/audio/Dsp.hpp"

#include <algorithm>
#include <cmath>

namespace pk::dsp {
namespace {

constexpr float kTwoPi = 6.283185307179586f;

// Smooths a jump over the sample on either side of it; t is the phase since the jump and dt the
// phase step. At t = 0 it returns -1, so the saw gives -1 + 1 = 0, midway through its fall. With
// dt = 0 neither branch runs, so nothing divides by zero.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct VowelShape {
    float freq[3], amp[3], width[3];
};

// Tenor formants (Hz), their levels and bandwidths; index order matches the recipe's "aeiou".
constexpr VowelShape kVowels[5] = {
    {{650, 1080, 2650}, {1.0f, 0.50f, 0.45f}, {80, 90, 120}}, {{400, 1700, 2600}, {1.0f, 0.20f, 0.25f}, {70, 80, 100}},
    {{290, 1870, 2800}, {1.0f, 0.18f, 0.13f}, {40, 90, 100}}, {{400, 800, 2600}, {1.0f, 0.32f, 0.25f}, {40, 80, 100}},
    {{350, 600, 2700}, {1.0f, 0.10f, 0.14f}, {40, 60, 100}},
};

// The ceiling, 19845 Hz, stays below kRate / 2, where the tangent in Svf::Set would blow up.
float ClampCutoff(float f) { return std::clamp(f, 10.0f, kRate * 0.45f); }

}  // namespace

// Setting the lowest bit keeps the state nonzero, since a zero state would stay zero for good.
// Seeds 2 and 3 therefore sound the same.
Oscillator::Oscillator(Wave wave, float duty, uint32_t seed) : wave_(wave), duty_(duty), state_(seed | 1u) {
    held_ = Random();
}

float Oscillator::Random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

float Oscillator::Next(float freq) {
    // At most half a cycle per sample, so one subtraction below is enough to wrap the phase.
    float dt = std::clamp(freq / kRate, 0.0f, 0.5f);
    float p = static_cast<float>(phase_);
    float out = 0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * p);
            break;
        case Wave::Saw:
            out = 2.0f * p - 1.0f - PolyBlep(p, dt);
            break;
        case Wave::Square: {
            out = p < duty_ ? 1.0f : -1.0f;
            out += PolyBlep(p, dt);
            // Phase since the falling edge at duty_, wrapped into 0..1: p = 0.1 with duty 0.25
            // gives 0.85.
            float q = p - duty_;
            if (q < 0) q += 1.0f;
            out -= PolyBlep(q, dt);
            break;
        }
        case Wave::Triangle:
            out = 1.0f - 4.0f * std::fabs(p - 0.5f);
            break;
        case Wave::Noise:
            if (freq <= 0) return Random();
            out = held_;
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        if (wave_ == Wave::Noise) held_ = Random();
    }
    return out;
}

void Svf::Set(float cutoff, float q) {
    float g = std::tan(3.14159265f * ClampCutoff(cutoff) / kRate);
    k_ = 1.0f / q;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Steps both integrators, so send each sample through just one of Low, High or Band; a second call
// would advance the filter twice.
void Svf::Tick(float x, float& low, float& band) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low = v2;
    band = v1;
}

float Svf::Low(float x) {
    Tick(x, lastLow_, lastBand_);
    return lastLow_;
}

float Svf::High(float x) {
    Tick(x, lastLow_, lastBand_);
    return x - k_ * lastBand_ - lastLow_;
}

float Svf::Band(float x) {
    Tick(x, lastLow_, lastBand_);
    return k_ * lastBand_;
}

// For example, 1000 Hz gives about 0.133, the share of the remaining distance covered per sample.
void OnePole::Set(float cutoff) { a_ = 1.0f - std::exp(-kTwoPi * ClampCutoff(cutoff) / kRate); }

// Blends the last vowel at or before t with the next one; `vowels` must not be empty. Halfway from
// a to e at shift 1, the first band sits at 525 Hz, 75 Hz wide, so its q is 7.
void Formant::Set(const std::vector<VowelPoint>& vowels, float shift, float t) {
    size_t i = 0;
    while (i + 1 < vowels.size() && vowels[i + 1].t <= t) ++i;
    const VowelShape& a = kVowels[vowels[i].vowel];
    const VowelShape& b = kVowels[vowels[std::min(i + 1, vowels.size() - 1)].vowel];
    float x = 0;
    if (i + 1 < vowels.size() && t > vowels[i].t) {
        float span = vowels[i + 1].t - vowels[i].t;
        x = span > 0 ? std::clamp((t - vowels[i].t) / span, 0.0f, 1.0f) : 1.0f;
    }
    for (int k = 0; k < 3; ++k) {
        float f = (a.freq[k] + (b.freq[k] - a.freq[k]) * x) * shift;
        float w = (a.width[k] + (b.width[k] - a.width[k]) * x) * shift;
        amps_[k] = a.amp[k] + (b.amp[k] - a.amp[k]) * x;
        bands_[k].Set(f, f / w);
    }
}

void Formant::Set(int vowel, float shift) { Set({VowelPoint{0.0f, vowel}}, shift, 0.0f); }

float Formant::Process(float x) {
    return amps_[0] * bands_[0].Band(x) + amps_[1] * bands_[1].Band(x) + amps_[2] * bands_[2].Band(x);
}

void Filter::Update(float t, int note) {
    const FilterParams& s = *params_;
    if (s.kind == FilterKind::Formant) {
        if (!s.vowelPerNote.empty())
            formant_.Set(s.vowelPerNote[static_cast<size_t>(note) % s.vowelPerNote.size()], s.shift);
        else
            formant_.Set(s.vowels, s.shift, t);
        return;
    }
    float cutoff = s.cutoff.At(t);
    // BandPass runs through svf_ in Process, so its poles must stay 2; the recipe parser sees to
    // that.
    if (s.poles == 1)
        pole_.Set(cutoff);
    else
        svf_.Set(cutoff, s.q);
}

float Filter::Process(float x) {
    switch (params_->kind) {
        case FilterKind::LowPass:
            return params_->poles == 1 ? pole_.Low(x) : svf_.Low(x);
        case FilterKind::HighPass:
            return params_->poles == 1 ? pole_.High(x) : svf_.High(x);
        case FilterKind::BandPass:
            return svf_.Band(x);
        case FilterKind::Formant:
            return formant_.Process(x);
    }
    return x;
}

Echo::Echo(const EchoParams& params)
    : line_(std::max<size_t>(1, static_cast<size_t>(std::lround(params.delay * kRate))), 0.0f),
      feedback_(params.feedback) {
    damp_.Set(params.damp);
}

// The slot at pos_ holds what was written one full delay ago, so it must be read before it is
// overwritten.
float Echo::Process(float x) {
    float y = line_[pos_];
    line_[pos_] = x + damp_.Low(y) * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return y;
}

// Release starts from the level reached when the gate closes, so a note cut short does not jump.
// With attack 0.1 and gate 0.05 that level is 0.5, and halfway through the release it is 0.5 *
// 0.25 = 0.125. env.decay must be above zero, as it is a divisor.
float EnvelopeLevel(const Envelope& env, float t, float gate) {
    auto held = [&](float x) {
        float attack = std::max(env.attack, 0.001f);  // never an instant edge: that clicks
        if (x < attack) return x / attack;
        return env.sustain + (1.0f - env.sustain) * std::exp(-5.0f * (x - attack) / env.decay);
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    float release = std::max(env.release, 0.002f);
    float x = (t - gate) / release;
    if (x >= 1.0f) return 0;
    return held(gate) * (1.0f - x) * (1.0f - x);
}

}  // namespace pk::dsp
