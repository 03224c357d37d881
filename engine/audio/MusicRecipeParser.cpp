/*
 * Turns the JSON of a music clip into a MusicRecipe and stops at the first mistake by throwing
 * from Node::Fail with the file and key path. ParseMusic drives the work in a fixed order: timing,
 * instruments, patterns, then song, because each stage needs the bar length or the name index
 * built before it. Names are resolved on the way: tracks store positions in the instruments vector
 * and song entries store positions in the patterns vector, so neither vector may be reordered
 * afterwards.
 */
#include <charconv>
#include <map>

#include "engine/audio/Notes.hpp"
#include "engine/audio/RecipeJson.hpp"

namespace pk {

// Counts the first pattern of each entry only, since ParseSongEntry accepts patterns together only
// when their lengths match. An entry must never be empty, or front() is undefined.
int MusicRecipe::SongSteps() const {
    int steps = 0;
    for (const auto& entry : song) steps += patterns[static_cast<size_t>(entry.front())].steps;
    return steps;
}

namespace recipe {
namespace {

const Node::Keys kInstrumentKeys = {"layers", "drum", "gain", "pan", "legato", "echo"};

Instrument ParseInstrument(const Node& n, const std::string& name, uint32_t seed) {
    n.RequireObject();
    Instrument ins;
    ins.name = name;
    ins.drum = n.Bool("drum", false);
    LayerUse use = ins.drum ? LayerUse::Drum : LayerUse::Melodic;
    if (n.Has("layers")) {
        // With an explicit "layers" array, layer keys such as "wave" beside it are rejected. In
        // the inline form ParseLayer does this check instead, with these keys as extras.
        n.AllowOnly(kInstrumentKeys);
        Node layers = n.Key("layers");
        layers.RequireArray();
        if (layers.Value().empty()) layers.Fail("needs at least one layer");
        // The offset gives each layer its own default seed; a "seed" key in the layer overrides
        // it.
        for (size_t i = 0; i < layers.Value().size(); ++i)
            ins.layers.push_back(ParseLayer(layers.Index(i), use, seed + static_cast<uint32_t>(i) * 104729u));
    } else {
        // One layer given inline beside the instrument's own keys; "gain" is the instrument's.
        ins.layers.push_back(ParseLayer(n, use, seed, kInstrumentKeys));
        // ParseLayer has read the same "gain" key into the layer. Without this reset a gain of 0.5
        // would be stored in both the layer and the instrument.
        ins.layers.back().gain = 1.0f;
    }
    ins.gain = n.Number("gain", 1.0f, 0.0f, 4.0f);
    ins.pan = n.Number("pan", 0.0f, -1.0f, 1.0f);
    ins.legato = n.Number("legato", 0.9f, 0.05f, 1.0f);
    ins.echoSend = n.Number("echo", 0.0f, 0.0f, 1.0f);
    return ins;
}

Pattern ParsePattern(const Node& n, const std::string& name, const MusicRecipe& music,
                     const std::map<std::string, int>& instrumentIndex) {
    n.RequireObject();
    Pattern p;
    p.name = name;
    // At most 64 bars of 96 steps, so 6144 steps, which fits easily in an int.
    p.steps = n.Int("bars", 1, 1, 64) * music.barSteps;
    for (const auto& item : n.Value().items()) {
        if (item.key() == "bars") continue;
        Node line = n.Key(item.key());
        auto it = instrumentIndex.find(item.key());
        if (it == instrumentIndex.end()) line.Fail("no instrument named '" + item.key() + "'");
        const Instrument& ins = music.instruments[static_cast<size_t>(it->second)];
        Track track;
        track.instrument = it->second;
        int steps = 0;
        // The note parsers know nothing of the file, so their exception is turned into a Fail that
        // names this pattern line.
        try {
            std::string text = line.AsString();
            track.events = ins.drum ? notes::ParseDrumLine(text, steps) : notes::ParseMelodicLine(text, steps);
        } catch (const std::invalid_argument& e) {
            line.Fail(e.what());
        }
        // A line may be written at a coarser grid than the pattern: 16 eighths in a 32-step bar pair.
        if (steps == 0 || p.steps % steps != 0)
            line.Fail("has " + std::to_string(steps) + " steps, which does not divide the pattern's " +
                      std::to_string(p.steps));
        // The check above has excluded zero steps and remainders, so this division is exact. With
        // 16 steps in a 32-step pattern the scale is 2, and an event at step 3 with length 1
        // becomes step 6 with length 2.
        int scale = p.steps / steps;
        for (auto& ev : track.events) {
            ev.step *= scale;
            ev.length *= scale;
        }
        p.tracks.push_back(std::move(track));
    }
    return p;
}

// "A", "A*3" (three times in a row), "A+drums" (together; same length), "A+drums*2".
void ParseSongEntry(const Node& n, const MusicRecipe& m, const std::map<std::string, int>& patternIndex,
                    std::vector<std::vector<int>>& song) {
    std::string entry = n.AsString();
    int repeat = 1;
    // The count is cut off before names are split, so it applies to the whole group: "A+drums*2"
    // adds the pair twice. Text after the number, as in "A*3x", fails because from_chars must
    // reach the end.
    if (size_t star = entry.find('*'); star != std::string::npos) {
        const char* b = entry.data() + star + 1;
        const char* e = entry.data() + entry.size();
        auto [end, ec] = std::from_chars(b, e, repeat);
        if (ec != std::errc() || end != e || repeat < 1 || repeat > 64) n.Fail("repeat count after '*' must be 1-64");
        entry.resize(star);
    }
    std::vector<int> together;
    size_t start = 0;
    while (true) {
        size_t plus = entry.find('+', start);
        std::string name = entry.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        auto it = patternIndex.find(name);
        if (it == patternIndex.end()) n.Fail("no pattern named '" + name + "'");
        const Pattern& p = m.patterns[static_cast<size_t>(it->second)];
        // Comparing with the first pattern is enough to make the whole group equal in length,
        // which SongSteps relies on.
        if (!together.empty() && p.steps != m.patterns[static_cast<size_t>(together.front())].steps)
            n.Fail("patterns played together must be the same length ('" + name + "' is not)");
        together.push_back(it->second);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (int i = 0; i < repeat; ++i) song.push_back(together);
}

}  // namespace

MusicRecipe ParseMusic(const Node& root, uint32_t seed) {
    root.AllowOnly({"kind", "tempo", "stepsPerBeat", "barSteps", "swing", "instruments", "patterns", "song", "echo",
                    "peak", "loop"});
    MusicRecipe m;
    m.tempo = root.Key("tempo").AsNumber(30.0f, 300.0f);
    m.stepsPerBeat = root.Int("stepsPerBeat", 4, 1, 12);
    // Depends on stepsPerBeat having been read already: 3 steps per beat give a default bar of 12
    // steps.
    m.barSteps = root.Int("barSteps", 4 * m.stepsPerBeat, 1, 96);
    m.swing = root.Number("swing", 0.0f, 0.0f, 0.5f);
    m.peak = root.Number("peak", m.peak, 0.05f, 0.95f);
    m.loop = root.Bool("loop", true);

    Node instruments = root.Key("instruments");
    instruments.RequireObject();
    if (instruments.Value().empty()) instruments.Fail("needs at least one instrument");
    std::map<std::string, int> instrumentIndex;
    uint32_t k = 0;
    // The JSON library's default object iterates in sorted key order, so positions and the seeds
    // derived from them follow the names, not the order in the file. Adding an instrument can
    // shift both for those sorted after it.
    for (const auto& item : instruments.Value().items()) {
        instrumentIndex[item.key()] = static_cast<int>(m.instruments.size());
        m.instruments.push_back(ParseInstrument(instruments.Key(item.key()), item.key(), seed + 31u * ++k));
    }

    Node patterns = root.Key("patterns");
    patterns.RequireObject();
    if (patterns.Value().empty()) patterns.Fail("needs at least one pattern");
    std::map<std::string, int> patternIndex;
    for (const auto& item : patterns.Value().items()) {
        patternIndex[item.key()] = static_cast<int>(m.patterns.size());
        m.patterns.push_back(ParsePattern(patterns.Key(item.key()), item.key(), m, instrumentIndex));
    }

    Node song = root.Key("song");
    song.RequireArray();
    if (song.Value().empty()) song.Fail("needs at least one pattern");
    for (size_t i = 0; i < song.Value().size(); ++i) ParseSongEntry(song.Index(i), m, patternIndex, m.song);

    // StepSeconds needs the final tempo and stepsPerBeat: 120 and 4 give 0.125 seconds per step.
    if (root.Has("echo")) m.echo = ParseEcho(root.Key("echo"), m.StepSeconds());
    return m;
}

}  // namespace recipe
}  // namespace pk
