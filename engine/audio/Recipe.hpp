#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/Curve.hpp"

namespace pk {

// The data of one synthesised clip, as read from content/audio/**.json.
// docs/audio-recipes.md describes the file format.

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { LowPass, HighPass, BandPass, Formant };

struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 1.0f, release = 0.05f;
};

struct Vibrato {
    float rate = 0, depth = 0, delay = 0;  // Hz, semitones, seconds
};

struct VowelPoint {
    float t = 0;
    int vowel = 0;  // index into the formant table (a, e, i, o, u)
};

struct FilterParams {
    FilterKind kind = FilterKind::LowPass;
    Curve cutoff;  // Hz
    float q = 0.707f;
    int poles = 2;                   // low and high pass: 1 (gentle) or 2 (resonant by q)
    std::vector<VowelPoint> vowels;  // formant filters only
    std::vector<int> vowelPerNote;   // or one vowel per note of the layer, in turn
    float shift = 1.0f;              // formant frequencies scaled: above 1 sounds smaller
};

// A group of notes sounding together (one chord) at a velocity.
struct NoteEvent {
    int step = 0, length = 1;
    std::vector<float> freqs;  // empty for drum hits
    float velocity = 0.8f;
};

// One oscillator through its envelope and filters.
struct Layer {
    Wave wave = Wave::Sine;
    float duty = 0.5f;
    std::optional<Curve> freq;          // absolute Hz; without it the layer plays the note it is given
    Curve bend{0.0f};                   // semitones over time
    float ratio = 1.0f, detune = 0.0f;  // frequency multiplier, cents
    Vibrato vibrato;
    float start = 0, length = 0.1f;  // seconds; length is the gate before release
    Envelope env;
    float gain = 1.0f;
    std::vector<FilterParams> filters;
    std::vector<NoteEvent> notes;  // effects: a sequence that retriggers the layer
    float step = 0.1f;             // seconds per note step
    uint32_t seed = 1;
};

struct EchoParams {
    float delay = 0.2f;  // seconds
    float feedback = 0.3f, mix = 0.3f;
    float damp = 4000.0f;  // low-pass in the feedback path, Hz
};

struct EffectRecipe {
    std::vector<Layer> layers;
    std::optional<EchoParams> echo;
    float peak = 0.7f;
    bool loop = false;
    float loopLength = 0;  // seconds, loops only
    float crossfade = 0.05f;
};

struct Instrument {
    std::string name;
    std::vector<Layer> layers;
    bool drum = false;
    float gain = 1.0f, pan = 0.0f, legato = 0.9f, echoSend = 0.0f;
};

struct Track {
    int instrument = 0;
    std::vector<NoteEvent> events;  // in pattern steps
};

struct Pattern {
    std::string name;
    int steps = 16;
    std::vector<Track> tracks;
};

struct MusicRecipe {
    float tempo = 120;
    int stepsPerBeat = 4, barSteps = 16;
    float swing = 0;  // share of a step by which every second step is late
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    // In play order; each entry is one or more patterns of one length sounding together
    // (a tune pattern over a drum pattern, say).
    std::vector<std::vector<int>> song;
    std::optional<EchoParams> echo;
    float peak = 0.7f;
    bool loop = true;

    float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
    int SongSteps() const;
};

struct ClipRecipe {
    std::string name;
    std::string file;
    std::variant<EffectRecipe, MusicRecipe> body;

    bool IsMusic() const { return std::holds_alternative<MusicRecipe>(body); }
};

}  // namespace pk
