#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Recipe.hpp"

// The building blocks of the synthesiser. Everything runs at kAudioSampleRate.
namespace pk::dsp {

constexpr float kRate = 44100.0f;

// Band-limited (polyBLEP) square and saw, so that high notes do not alias into hiss.
class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint32_t seed);
    float Next(float freq);  // noise: white when freq <= 0, else sample-and-hold at freq

private:
    float Random();
    Wave wave_;
    float duty_;
    double phase_ = 0;
    uint32_t state_;
    float held_ = 0;
};

// Two-pole state-variable filter (topology-preserving form: stable under fast sweeps).
class Svf {
public:
    void Set(float cutoff, float q);
    float Low(float x);
    float High(float x);
    float Band(float x);  // unity gain at the centre

private:
    void Tick(float x, float& low, float& band);
    float k_ = 1.414f, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0, lastBand_ = 0, lastLow_ = 0;
};

class OnePole {
public:
    void Set(float cutoff);
    float Low(float x) { return y_ += a_ * (x - y_); }
    float High(float x) { return x - Low(x); }

private:
    float a_ = 1, y_ = 0;
};

// Three band-passes at the formants of a sung vowel, gliding between vowels over time.
class Formant {
public:
    void Set(const std::vector<VowelPoint>& vowels, float shift, float t);
    void Set(int vowel, float shift);
    float Process(float x);

private:
    Svf bands_[3];
    float amps_[3] = {1, 0, 0};
};

// One filter of a layer, driven by its curve.
class Filter {
public:
    explicit Filter(const FilterParams& params) : params_(&params) {}
    void Update(float t, int note);  // recompute coefficients for time t of the layer's note-th note
    float Process(float x);

private:
    const FilterParams* params_;
    Svf svf_;
    OnePole pole_;
    Formant formant_;
};

// Feedback delay whose repeats darken (low-pass in the loop). Returns only the wet signal.
class Echo {
public:
    explicit Echo(const EchoParams& params);
    float Process(float x);

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float feedback_;
    OnePole damp_;
};

// Removes DC (a 20 Hz high-pass) so uneven waves do not push the mix off centre.
class DcBlocker {
public:
    float Process(float x) {
        float y = x - x1_ + 0.9972f * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

private:
    float x1_ = 0, y1_ = 0;
};

// ADSR level at time t of a note whose gate closes at `gate` seconds. Release ends at exactly 0.
float EnvelopeLevel(const Envelope& env, float t, float gate);

}  // namespace pk::dsp
