/*
 * Converts the text notation for notes into step-based events with frequencies in Hz. A melodic
 * line is split into tokens, each is stripped of its count and its accent, and what remains goes
 * through ParsePitches, which resolves note names and chords to MIDI numbers and then to Hz. Drum
 * lines are read character by character and carry no frequencies. Both line parsers count steps as
 * they go, so an event's start is the sum of what came before it. Errors leave as
 * std::invalid_argument quoting the offending token, and the callers add the file and key.
 */
#include "engine/audio/Notes.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pk::notes {
namespace {

constexpr float kAccent = 1.0f, kNormal = 0.8f, kSoft = 0.5f, kGhost = 0.45f;

struct ChordShape {
    std::string_view name;
    std::vector<int> intervals;
};

// Semitones above the root, listed from lowest to highest; inversion depends on that order because
// it raises the first notes. The empty name is a plain single note, so notes and chords share one
// lookup.
const std::vector<ChordShape>& Shapes() {
    static const std::vector<ChordShape> shapes = {
        {"", {0}},
        {"maj", {0, 4, 7}},
        {"min", {0, 3, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"min7", {0, 3, 7, 10}},
        {"m7", {0, 3, 7, 10}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
        {"add9", {0, 4, 7, 14}},
        {"5", {0, 7}},
    };
    return shapes;
}

[[noreturn]] void Bad(std::string_view token, std::string_view why) {
    throw std::invalid_argument("'" + std::string(token) + "': " + std::string(why));
}

// Parses "C#4..." at the front of text; returns the MIDI number and how much it used.
int ParseNoteName(std::string_view text, size_t& used, std::string_view token) {
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') Bad(token, "a note starts with A-G");
    // Semitones above C, not A, because octave numbers change at C. An accidental may push the
    // value to -1 or 12, which the sum below carries into the next octave: "Cb4" gives 59, the
    // same as "B3".
    int pc = kPitchClass[text[0] - 'A'];
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        pc += text[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    // Reads as many digits as follow and stops at the first other character, so "C4maj" yields
    // octave 4 and leaves "maj" for the caller through `used`.
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    if (ec != std::errc() || octave < 0 || octave > 9) Bad(token, "expected an octave 0-9 after the note name");
    used = static_cast<size_t>(end - text.data());
    // The extra octave puts C4 at 60 and A4 at 69, the reference MidiToHz uses.
    return 12 * (octave + 1) + pc;
}

int ParseCount(std::string_view text, std::string_view token) {
    int n = 0;
    // The whole text must be the number, so "2x" and an empty count both fail.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 4096)
        Bad(token, "'*' must be followed by a step count of at least 1");
    return n;
}

std::vector<float> ParseOnePitchGroup(std::string_view part, std::string_view token) {
    size_t used = 0;
    int root = ParseNoteName(part, used, token);
    std::string_view rest = part.substr(used);
    int inversion = 0;
    // The inversion is removed first so that the remaining text can be compared with the shape
    // names as a whole.
    if (size_t slash = rest.find('/'); slash != std::string_view::npos) {
        std::string_view inv = rest.substr(slash + 1);
        if (inv.size() != 1 || inv[0] < '0' || inv[0] > '3') Bad(token, "inversion must be /0 to /3");
        inversion = inv[0] - '0';
        rest = rest.substr(0, slash);
    }
    for (const auto& shape : Shapes()) {
        if (shape.name != rest) continue;
        std::vector<int> midi;
        for (int iv : shape.intervals) midi.push_back(root + iv);
        // At least one note must stay in place, so a single note accepts only /0 and a triad stops
        // at /2.
        if (inversion >= static_cast<int>(midi.size())) Bad(token, "inversion is larger than the chord");
        // For "A3min/1" the notes 57, 60, 64 become 69, 60, 64. The list is not sorted again, so
        // the first frequency need not be the lowest.
        for (int k = 0; k < inversion; ++k) midi[k] += 12;
        std::vector<float> out;
        for (int m : midi) out.push_back(MidiToHz(static_cast<float>(m)));
        return out;
    }
    Bad(token,
        "unknown chord '" + std::string(rest) + "' (maj, min, m, 7, maj7, min7, m7, sus2, sus4, dim, aug, add9, 5)");
}

std::vector<std::string_view> SplitTokens(std::string_view line) {
    // The tokens are views into `line`, so its text must outlive them.
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '|')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '|') ++j;
        if (j > i) tokens.push_back(line.substr(i, j - i));
        i = j;
    }
    return tokens;
}

}  // namespace

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::vector<float> ParsePitches(std::string_view token) {
    std::vector<float> freqs;
    size_t start = 0;
    // The `<=` lets the empty part after a trailing '+' through, so "C4+" is rejected by
    // ParseNoteName instead of passing as "C4".
    while (start <= token.size()) {
        size_t plus = token.find('+', start);
        std::string_view part = token.substr(start, plus == std::string_view::npos ? plus : plus - start);
        auto group = ParseOnePitchGroup(part, token);
        freqs.insert(freqs.end(), group.begin(), group.end());
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return freqs;
}

std::vector<NoteEvent> ParseMelodicLine(std::string_view line, int& steps) {
    std::vector<NoteEvent> events;
    steps = 0;
    bool lastWasNote = false;  // a hold extends only a note that is still sounding
    // "C4*2 - . E4!" gives C4 at step 0 with length 3, then E4 at step 4, and a line length of 5.
    for (std::string_view token : SplitTokens(line)) {
        std::string_view body = token;
        int count = 1;
        // The count comes off before the accent is looked for, so the accepted order is "C4!*2";
        // "C4*2!" fails in ParseCount.
        if (size_t star = body.find('*'); star != std::string_view::npos) {
            count = ParseCount(body.substr(star + 1), token);
            body = body.substr(0, star);
        }
        if (body == ".") {
            lastWasNote = false;
        } else if (body == "-") {
            if (!lastWasNote) Bad(token, "'-' holds a note, but no note comes before it");
            // Lengthens the existing event instead of adding one, so the note is not struck again.
            events.back().length += count;
        } else {
            float velocity = kNormal;
            if (!body.empty() && (body.back() == '!' || body.back() == '?')) {
                velocity = body.back() == '!' ? kAccent : kSoft;
                body.remove_suffix(1);
            }
            NoteEvent ev;
            ev.step = steps;
            ev.length = count;
            ev.freqs = ParsePitches(body);
            ev.velocity = velocity;
            events.push_back(std::move(ev));
            lastWasNote = true;
        }
        steps += count;
    }
    return events;
}

std::vector<NoteEvent> ParseDrumLine(std::string_view line, int& steps) {
    std::vector<NoteEvent> events;
    steps = 0;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '|') continue;
        // Zero stands for a rest: no event is added, but the step still counts. "x..X" gives hits
        // at steps 0 and 3 and a length of 4.
        float velocity = 0;
        switch (c) {
            case 'x':
                velocity = kNormal;
                break;
            case 'X':
                velocity = kAccent;
                break;
            case 'o':
                velocity = kGhost;
                break;
            case '.':
                break;
            default:
                Bad(std::string_view(&c, 1), "drum steps are x, X, o or .");
        }
        if (velocity > 0) events.push_back(NoteEvent{steps, 1, {}, velocity});
        ++steps;
    }
    return events;
}

}  // namespace pk::notes
