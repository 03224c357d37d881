/*
 * Turns a JSON recipe into a checked ClipRecipe. LoadClipRecipe reads the text, ParseClipRecipe
 * picks the effect or music reader by "kind", and smaller parsers walk down the document through
 * Node, which carries the file name and key path so that a failure can name its place. The first
 * failed check throws AudioRecipeError and ends the reading. Absent optional keys take defaults,
 * while unknown or conflicting keys are errors. A Node only refers to the file name and JSON
 * value, so both must outlive it.
 */
#include "engine/audio/RecipeParser.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/Notes.hpp"
#include "engine/audio/RecipeJson.hpp"
#include "engine/core/JsonText.hpp"

namespace pk {
namespace recipe {

// False for anything that is not an object, so optional lookups on a wrong type fall back quietly;
// AllowOnly or RequireObject must report the type.
bool Node::Has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

// Extends the path with a dot, except at the root, whose path is empty: "layers[0]" and "env" give
// "layers[0].env".
Node Node::Key(std::string_view key) const {
    if (!Has(key)) Fail("missing key '" + std::string(key) + "'");
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return Node(file_, std::move(path), value_.at(std::string(key)));
}

// An index out of range raises the JSON library's own exception, without file or path, so callers
// check the type and size first.
Node Node::Index(size_t i) const { return Node(file_, path_ + "[" + std::to_string(i) + "]", value_.at(i)); }

void Node::Fail(std::string_view message) const {
    std::string text = file_ + ": ";
    if (!path_.empty()) text += path_ + ": ";
    text += message;
    throw AudioRecipeError(text);
}

void Node::RequireObject() const {
    if (!value_.is_object()) Fail("must be an object");
}

void Node::RequireArray() const {
    if (!value_.is_array()) Fail("must be an array");
}

void Node::AllowOnly(const Keys& allowed, const Keys& alsoAllowed) const {
    RequireObject();
    for (const auto& item : value_.items()) {
        const std::string& key = item.key();
        bool ok = std::find(allowed.begin(), allowed.end(), key) != allowed.end() ||
                  std::find(alsoAllowed.begin(), alsoAllowed.end(), key) != alsoAllowed.end();
        // Steps into the offending key before failing, so that the message's path ends with its
        // name.
        if (!ok) Key(key).Fail("unknown key");
    }
}

float Node::AsNumber(float min, float max) const {
    if (!value_.is_number()) Fail("must be a number");
    float v = value_.get<float>();
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= min && v <= max)) {
        std::ostringstream msg;
        msg << "must be between " << min << " and " << max << " (is " << v << ")";
        Fail(msg.str());
    }
    return v;
}

// The range applies to a value found in the document; the fallback is returned unchecked.
float Node::Number(std::string_view key, float fallback, float min, float max) const {
    return Has(key) ? Key(key).AsNumber(min, max) : fallback;
}

// A number written as 3.0 is refused, because the JSON library stores it as floating point. The
// value is compared as long long before narrowing, so 3000000000 is reported as out of range
// instead of wrapping to a negative int.
int Node::Int(std::string_view key, int fallback, int min, int max) const {
    if (!Has(key)) return fallback;
    Node n = Key(key);
    if (!n.Value().is_number_integer()) n.Fail("must be a whole number");
    long long v = n.Value().get<long long>();
    if (v < min || v > max)
        n.Fail("must be between " + std::to_string(min) + " and " + std::to_string(max) + " (is " + std::to_string(v) +
               ")");
    return static_cast<int>(v);
}

bool Node::Bool(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    Node n = Key(key);
    if (!n.Value().is_boolean()) n.Fail("must be true or false");
    return n.Value().get<bool>();
}

std::string Node::AsString() const {
    if (!value_.is_string()) Fail("must be a string");
    return value_.get<std::string>();
}

namespace {

// A string is read as a note name and a number as Hz; the 10 to 20000 limit applies to numbers
// only.
float AsFrequency(const Node& n) {
    if (n.Value().is_string()) {
        std::vector<float> f;
        try {
            f = notes::ParsePitches(n.AsString());
        } catch (const std::invalid_argument& e) {
            // Rethrown through Fail to put the file and key path in front of the note parser's
            // message.
            n.Fail(e.what());
        }
        if (f.size() != 1) n.Fail("must be a single note, not a chord");
        return f[0];
    }
    return n.AsNumber(10.0f, 20000.0f);
}

// A number (or note, for frequencies) or breakpoints [[t, v], ...] in time order.
Curve ParseCurve(const Node& n, bool frequency, float min, float max) {
    // For frequencies min and max are ignored, which is why those callers pass 0, 0.
    auto value = [&](const Node& v) { return frequency ? AsFrequency(v) : v.AsNumber(min, max); };
    if (!n.Value().is_array()) return Curve(value(n));
    if (n.Value().empty()) n.Fail("needs at least one [time, value] point");
    std::vector<Curve::Point> points;
    for (size_t i = 0; i < n.Value().size(); ++i) {
        Node p = n.Index(i);
        if (!p.Value().is_array() || p.Value().size() != 2) p.Fail("must be a [time, value] pair");
        float t = p.Index(0).AsNumber(0.0f, 600.0f);
        if (!points.empty() && t < points.back().t) p.Fail("times must not go backwards");
        points.push_back({t, value(p.Index(1))});
    }
    // `frequency` also selects the geometric glide between points.
    return Curve(std::move(points), frequency);
}

// The result indexes the formant table in Dsp.cpp, so the letters here and the rows there must
// keep the same order: "i" gives 2.
int ParseVowel(const Node& n) {
    static constexpr std::string_view kVowels = "aeiou";
    std::string v = n.AsString();
    if (v.size() != 1 || kVowels.find(v[0]) == std::string_view::npos) n.Fail("vowel must be one of a, e, i, o, u");
    return static_cast<int>(kVowels.find(v[0]));
}

// Keys that do not suit the filter's type are errors rather than ignored, so a recipe cannot hold
// a setting that has no effect.
FilterParams ParseFilter(const Node& n) {
    n.AllowOnly({"type", "cutoff", "q", "vowel", "poles", "shift"});
    FilterParams f;
    std::string type = n.Key("type").AsString();
    if (type == "lowpass")
        f.kind = FilterKind::LowPass;
    else if (type == "highpass")
        f.kind = FilterKind::HighPass;
    else if (type == "bandpass")
        f.kind = FilterKind::BandPass;
    else if (type == "formant")
        f.kind = FilterKind::Formant;
    else
        n.Key("type").Fail("must be lowpass, highpass, bandpass or formant");
    if (f.kind == FilterKind::Formant) {
        if (n.Has("cutoff")) n.Key("cutoff").Fail("a formant filter takes 'vowel', not 'cutoff'");
        Node v = n.Key("vowel");
        if (v.Value().is_string() && v.AsString().find(' ') != std::string::npos) {
            // "a e o": the layer's notes take these vowels in turn.
            std::istringstream words(v.AsString());
            // Each word is wrapped in a Node at the place of the whole string, so a bad vowel is
            // reported under that key. The temporary JSON value lives until the end of the
            // statement, which covers the ParseVowel call that refers to it.
            std::string w;
            while (words >> w) f.vowelPerNote.push_back(ParseVowel(Node(v, nlohmann::json(w))));
            f.vowels.push_back({0.0f, f.vowelPerNote.front()});
        } else if (!v.Value().is_array()) {
            f.vowels.push_back({0.0f, ParseVowel(v)});
        } else {
            // Formant::Set reads the first point unconditionally, so an empty list must not get
            // through.
            if (v.Value().empty()) v.Fail("needs at least one [time, vowel] point");
            for (size_t i = 0; i < v.Value().size(); ++i) {
                Node p = v.Index(i);
                if (!p.Value().is_array() || p.Value().size() != 2) p.Fail("must be a [time, vowel] pair");
                float t = p.Index(0).AsNumber(0.0f, 600.0f);
                // Equal times pass and make a sudden change: with a at 0, a at 1 and o at 1, the
                // vowel is a until t reaches 1 and o from there, because Formant::Set skips to the
                // last point not after t.
                if (!f.vowels.empty() && t < f.vowels.back().t) p.Fail("times must not go backwards");
                f.vowels.push_back({t, ParseVowel(p.Index(1))});
            }
        }
    } else {
        if (n.Has("vowel")) n.Key("vowel").Fail("only formant filters take a vowel");
        f.cutoff = ParseCurve(n.Key("cutoff"), true, 0, 0);
    }
    f.q = n.Number("q", f.kind == FilterKind::BandPass ? 2.0f : 0.707f, 0.3f, 30.0f);
    bool lowOrHigh = f.kind == FilterKind::LowPass || f.kind == FilterKind::HighPass;
    if (n.Has("poles") && !lowOrHigh) n.Key("poles").Fail("only lowpass and highpass filters take 'poles'");
    // Stays 2 for a band-pass, since the check above refuses the key there; Filter::Update then
    // tunes the two-pole filter that Process uses.
    f.poles = n.Int("poles", 2, 1, 2);
    // Looks for the key itself, because f.q already holds a fallback by now.
    if (f.poles == 1 && n.Has("q")) n.Key("q").Fail("a one-pole filter has no resonance");
    if (n.Has("shift") && f.kind != FilterKind::Formant) n.Key("shift").Fail("only formant filters take 'shift'");
    f.shift = n.Number("shift", 1.0f, 0.5f, 2.0f);
    return f;
}

// Fallbacks are the defaults of Envelope itself. Decay has a floor above zero because
// EnvelopeLevel divides by it; attack and release may be 0, as EnvelopeLevel raises them to 1 ms
// and 2 ms.
Envelope ParseEnvelope(const Node& n) {
    n.AllowOnly({"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = n.Number("attack", e.attack, 0.0f, 10.0f);
    e.decay = n.Number("decay", e.decay, 0.001f, 10.0f);
    e.sustain = n.Number("sustain", e.sustain, 0.0f, 1.0f);
    e.release = n.Number("release", e.release, 0.0f, 10.0f);
    return e;
}

Wave ParseWave(const Node& n) {
    std::string w = n.AsString();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    // Fail never returns, so no return value is needed after it.
    n.Fail("must be sine, square, saw, triangle or noise");
}

// Every key that ParseLayer reads must be listed here, or AllowOnly rejects it before it is read.
const Node::Keys kLayerKeys = {"wave",   "duty", "freq", "bend",    "ratio", "detune", "vibrato", "start",
                               "length", "env",  "gain", "filters", "notes", "step",   "seed"};

}  // namespace

const Node::Keys& LayerKeys() { return kLayerKeys; }

// Reads the settings common to all uses first, then applies the rules that depend on `use`, mainly
// where pitch and length come from. The wave must be known by then, because noise layers may leave
// out 'freq'.
Layer ParseLayer(const Node& n, LayerUse use, uint32_t seed, const Node::Keys& extraKeys) {
    n.AllowOnly(kLayerKeys, extraKeys);
    Layer l;
    // The mask keeps the fallback within 31 bits, so it fits the int that Int works with and never
    // turns negative.
    l.seed = static_cast<uint32_t>(n.Int("seed", static_cast<int>(seed & 0x7fffffff), 0, 0x7fffffff));
    if (n.Has("wave")) l.wave = ParseWave(n.Key("wave"));
    l.duty = n.Number("duty", 0.5f, 0.05f, 0.95f);
    if (n.Has("freq")) l.freq = ParseCurve(n.Key("freq"), true, 0, 0);
    if (n.Has("bend")) l.bend = ParseCurve(n.Key("bend"), false, -48.0f, 48.0f);
    l.ratio = n.Number("ratio", 1.0f, 0.0625f, 16.0f);
    l.detune = n.Number("detune", 0.0f, -1200.0f, 1200.0f);
    // Without the key the depth stays 0 and there is no vibrato, while an empty object turns it on
    // at 5 Hz and 0.2 semitones.
    if (n.Has("vibrato")) {
        Node v = n.Key("vibrato");
        v.AllowOnly({"rate", "depth", "delay"});
        l.vibrato.rate = v.Number("rate", 5.0f, 0.0f, 40.0f);
        l.vibrato.depth = v.Number("depth", 0.2f, 0.0f, 12.0f);
        l.vibrato.delay = v.Number("delay", 0.0f, 0.0f, 10.0f);
    }
    l.start = n.Number("start", 0.0f, 0.0f, 30.0f);
    if (n.Has("env")) l.env = ParseEnvelope(n.Key("env"));
    l.gain = n.Number("gain", 1.0f, 0.0f, 4.0f);
    if (n.Has("filters")) {
        Node fs = n.Key("filters");
        fs.RequireArray();
        for (size_t i = 0; i < fs.Value().size(); ++i) l.filters.push_back(ParseFilter(fs.Index(i)));
    }
    if (use == LayerUse::Melodic && n.Has("length"))
        n.Key("length").Fail("a melodic layer's length comes from its notes");
    if (use != LayerUse::Effect && n.Has("notes")) n.Key("notes").Fail("an instrument's notes belong in the patterns");
    if (use == LayerUse::Drum && !n.Has("freq") && l.wave != Wave::Noise) n.Fail("a drum layer needs a 'freq'");
    if (use == LayerUse::Effect && n.Has("notes")) {
        if (n.Has("freq")) n.Key("freq").Fail("give either 'freq' or 'notes', not both");
        if (n.Has("length")) n.Key("length").Fail("a layer with notes takes its length from 'step'");
        Node notesNode = n.Key("notes");
        // ParseMelodicLine has to report the line's length somewhere; only the events are used
        // here.
        int steps = 0;
        try {
            l.notes = notes::ParseMelodicLine(notesNode.AsString(), steps);
        } catch (const std::invalid_argument& e) {
            notesNode.Fail(e.what());
        }
        if (l.notes.empty()) notesNode.Fail("has no notes");
        // Required alongside 'notes': Key fails when it is missing, so the default in Layer is not
        // used.
        l.step = n.Key("step").AsNumber(0.005f, 5.0f);
    } else {
        if (n.Has("step")) n.Key("step").Fail("'step' only goes with 'notes'");
        if (use == LayerUse::Effect && !n.Has("freq") && l.wave != Wave::Noise) n.Fail("needs 'freq' or 'notes'");
        // Only a drum can rely on its fallback of 0.05 s: an effect without the key fails on the
        // next line, and a melodic layer that gives one has already failed, so it keeps 0.1.
        l.length = n.Number("length", use == LayerUse::Drum ? 0.05f : 0.1f, 0.0f, 30.0f);
        if (use == LayerUse::Effect && !n.Has("length")) n.Fail("missing key 'length'");
    }
    return l;
}

// stepSeconds is the length of one pattern step, or 0 where there are no steps, which rules out
// 'steps'.
EchoParams ParseEcho(const Node& n, float stepSeconds) {
    n.AllowOnly({"delay", "steps", "feedback", "mix", "damp"});
    EchoParams e;
    if (n.Has("steps")) {
        if (stepSeconds <= 0) n.Key("steps").Fail("only music echoes are timed in steps");
        if (n.Has("delay")) n.Key("delay").Fail("give either 'delay' or 'steps', not both");
        // At tempo 120 with 4 steps per beat a step lasts 0.125 s, so 3 steps give 0.375 s. The 2
        // s limit below applies only to 'delay'.
        e.delay = static_cast<float>(n.Int("steps", 3, 1, 64)) * stepSeconds;
    } else {
        e.delay = n.Key("delay").AsNumber(0.01f, 2.0f);
    }
    // Kept below 1 so that the repeats die away.
    e.feedback = n.Number("feedback", e.feedback, 0.0f, 0.9f);
    e.mix = n.Number("mix", e.mix, 0.0f, 1.0f);
    e.damp = n.Number("damp", e.damp, 200.0f, 20000.0f);
    return e;
}

namespace {

EffectRecipe ParseEffect(const Node& root, uint32_t seed) {
    root.AllowOnly({"kind", "layers", "echo", "peak", "loop"});
    EffectRecipe r;
    Node layers = root.Key("layers");
    layers.RequireArray();
    if (layers.Value().empty()) layers.Fail("needs at least one layer");
    // Each layer gets its own default seed, so that noise layers do not repeat one another;
    // unsigned overflow merely wraps.
    for (size_t i = 0; i < layers.Value().size(); ++i)
        r.layers.push_back(ParseLayer(layers.Index(i), LayerUse::Effect, seed + static_cast<uint32_t>(i) * 7919u));
    if (root.Has("echo")) r.echo = ParseEcho(root.Key("echo"), 0.0f);
    r.peak = root.Number("peak", r.peak, 0.05f, 0.95f);
    if (root.Has("loop")) {
        Node loop = root.Key("loop");
        loop.AllowOnly({"length", "crossfade"});
        r.loop = true;
        r.loopLength = loop.Key("length").AsNumber(0.05f, 30.0f);
        // The fade may take up at most half the loop. A loop of 0.1 s gets a default of 0.025 s
        // and a limit of 0.05 s.
        r.crossfade = loop.Number("crossfade", std::min(0.05f, r.loopLength / 4), 0.001f, r.loopLength / 2);
        if (r.echo) root.Key("echo").Fail("a looping effect cannot have an echo (its tail would not wrap)");
    }
    return r;
}

// 32-bit FNV-1a, which gives the same result on every platform, as std::hash need not. The cast
// keeps bytes above 127 from being sign-extended where char is signed.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace
}  // namespace recipe

// The root Node refers to `doc` and `file` only during this call; what the clip keeps is its own
// data.
ClipRecipe ParseClipRecipe(const nlohmann::json& doc, const std::string& name, const std::string& file) {
    recipe::Node root(file, "", doc);
    root.RequireObject();
    ClipRecipe clip;
    clip.name = name;
    clip.file = file;
    std::string kind = root.Key("kind").AsString();
    // Seeds come from the name, not the path: moving a file keeps its default seeds, and renaming
    // it changes them.
    uint32_t seed = recipe::Hash(name);
    if (kind == "effect")
        clip.body = recipe::ParseEffect(root, seed);
    else if (kind == "music")
        clip.body = recipe::ParseMusic(root, seed);
    else
        root.Key("kind").Fail("must be \"effect\" or \"music\"");
    return clip;
}

ClipRecipe LoadClipRecipe(const std::filesystem::path& file) {
    // Binary mode passes the bytes to the JSON parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioRecipeError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string why;
    // ParseJson signals failure by its return value, so the reason is turned into an exception
    // here, with the file name in front.
    if (!ParseJson(text.str(), doc, why)) throw AudioRecipeError(file.string() + ": " + why);
    return ParseClipRecipe(doc, file.stem().string(), file.string());
}

}  // namespace pk
