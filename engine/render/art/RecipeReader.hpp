/*
 * Provides checked access to JSON values, so that a wrong type, a missing key or a value out of
 * range ends in an ArtError that says where it is. A LayerReader pairs one JSON object with its
 * key path and the shared ParseContext. Its methods come in two sorts: those that take a short key
 * name look it up and add the path, and those that take a JSON value expect the full path from the
 * caller. Failures from both end in ParseContext::Fail, which throws.
 */
#pragma once
// The JSON reading helpers shared by the recipe parser's files.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/art/ArtRecipe.hpp"

namespace pk::art {

using json = nlohmann::json;

// Where we are, so every message can name the file, the sprite and the key.
struct ParseContext {
    // References, not copies: both strings must outlive the context.
    const std::string& file;
    const std::string& group;
    std::string sprite;
    // Keyed by the name without its leading '$'.
    std::map<std::string, Color> palette;

    // Never returns, so callers go on as if the check had passed, and some functions end in a Fail
    // without a return. A message reads like "ui.json: sprite 'coin': layers[2].fill: missing".
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        std::string where = file + ": ";
        if (!sprite.empty()) where += "sprite '" + sprite + "': ";
        throw ArtError(where + key + ": " + what);
    }
};

// Leaves out '/', which separates group from sprite in a reference, and '$', which marks a palette
// colour. The cast is needed because isalnum is undefined for negative char values.
inline bool ValidName(const std::string& n) {
    if (n.empty()) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

class LayerReader {
public:
    // Keeps references to the context and the JSON, so both must outlive the reader. It does not
    // check that obj is an object; callers do that before AllowOnly, since iterators over other
    // values have no keys.
    LayerReader(const ParseContext& ctx, const json& obj, std::string key)
        : ctx_(ctx), obj_(obj), key_(std::move(key)) {}

    // An empty path marks the top of a sprite, where keys stand alone without a leading dot.
    std::string Key(const std::string& k) const { return key_.empty() ? k : key_ + "." + k; }
    [[noreturn]] void Fail(const std::string& k, const std::string& what) const { ctx_.Fail(Key(k), what); }

    void AllowOnly(std::initializer_list<const char*> allowed) const {
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
            if (!ok) Fail(it.key(), "unknown key");
        }
    }
    bool Has(const char* k) const { return obj_.contains(k); }
    const json& At(const char* k) const {
        if (!obj_.contains(k)) Fail(k, "missing");
        return obj_.at(k);
    }
    float Num(const char* k) const { return NumberOf(At(k), Key(k)); }
    float Num(const char* k, float def) const { return Has(k) ? Num(k) : def; }
    float Positive(const char* k) const {
        float v = Num(k);
        if (!(v > 0)) Fail(k, "must be greater than 0");
        return v;
    }
    // A missing key gives def without an error, so a caller that requires the key must also ask
    // Has.
    float NonNegative(const char* k, float def) const {
        float v = Num(k, def);
        if (v < 0) Fail(k, "must not be negative");
        return v;
    }
    int Int(const char* k, int lo, int hi) const {
        const json& v = At(k);
        if (!v.is_number_integer()) Fail(k, "must be a whole number");
        // The range is checked on the wide value before narrowing: with a limit of 1000,
        // 4294967297 is refused instead of being cut down to 1.
        long long n = v.get<long long>();
        if (n < lo || n > hi) Fail(k, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        return static_cast<int>(n);
    }
    std::string Text(const char* k) const {
        const json& v = At(k);
        if (!v.is_string()) Fail(k, "must be a string");
        return v.get<std::string>();
    }
    Vec2 Point(const char* k) const { return PointOf(At(k), Key(k)); }
    std::vector<Vec2> Points(const char* k, size_t minCount) const {
        const json& v = At(k);
        if (!v.is_array()) Fail(k, "must be an array of [x, y] points");
        if (v.size() < minCount) Fail(k, "needs at least " + std::to_string(minCount) + " points");
        std::vector<Vec2> pts;
        for (size_t i = 0; i < v.size(); ++i) pts.push_back(PointOf(v[i], Key(k) + "[" + std::to_string(i) + "]"));
        return pts;
    }
    // The key is already the full path, so this calls ctx_.Fail directly; the reader's own Fail
    // would put the prefix on twice. NumberOf and PointOf do the same.
    Color ColorOf(const json& v, const std::string& key) const {
        if (!v.is_string()) ctx_.Fail(key, "must be a colour string");
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '$') {
            auto it = ctx_.palette.find(s.substr(1));
            if (it == ctx_.palette.end()) ctx_.Fail(key, "unknown palette colour '" + s + "'");
            return it->second;
        }
        Color c;
        if (!Color::Parse(s.c_str(), c)) ctx_.Fail(key, "bad colour '" + s + "'");
        return c;
    }
    float NumberOf(const json& v, const std::string& key) const {
        if (!v.is_number()) ctx_.Fail(key, "must be a number");
        float f = v.get<float>();
        // Tested after the conversion to float, so a number such as 1e39, which a double can hold
        // but a float cannot, is refused as well.
        if (!std::isfinite(f)) ctx_.Fail(key, "must be finite");
        return f;
    }
    Vec2 PointOf(const json& v, const std::string& key) const {
        if (!v.is_array() || v.size() != 2) ctx_.Fail(key, "must be [x, y]");
        return {NumberOf(v[0], key + "[0]"), NumberOf(v[1], key + "[1]")};
    }
    const ParseContext& Context() const { return ctx_; }
    const json& Object() const { return obj_; }

private:
    const ParseContext& ctx_;
    const json& obj_;
    std::string key_;
};

// Reads the shape's own keys into L and returns the centre of its bounds.
Vec2 ReadShape(const LayerReader& lr, ArtLayer& L);
LineCap ReadCap(const LayerReader& lr);

}  // namespace pk::art
