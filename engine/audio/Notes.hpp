#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/Recipe.hpp"

namespace pk::notes {

float MidiToHz(float midi);

// Frequencies of one pitch token: "A4", "F#3", "Bb5", a chord "C4maj", "A3min/1" (first
// inversion), or notes joined with '+' ("C4+E4+G4"). Throws std::invalid_argument.
std::vector<float> ParsePitches(std::string_view token);

// One instrument's line of a pattern. Melodic lines are tokens separated by spaces: a pitch,
// '.' rest, '-' hold the previous note one step longer; any token may end in "*N" (N steps),
// a pitch may end in '!' (accent) or '?' (soft). Drum lines are one character per step:
// 'x' hit, 'X' accent, 'o' ghost, '.' rest. '|' marks bars and is ignored in both.
// Returns the events; `steps` receives the line's length. Throws std::invalid_argument.
std::vector<NoteEvent> ParseMelodicLine(std::string_view line, int& steps);
std::vector<NoteEvent> ParseDrumLine(std::string_view line, int& steps);

}  // namespace pk::notes
