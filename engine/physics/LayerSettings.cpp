/*
 * Turns the layer configuration into a list of names and a symmetric matrix of which layers
 * collide. Parse starts with every pair colliding, checks the names, then clears the pairs listed
 * under "ignore". Bad data throws on the spot, so a half-read result never reaches the caller.
 */
#include "engine/physics/LayerSettings.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/SceneManager.hpp"

namespace pk {

namespace {
bool InRange(int l) { return l >= 0 && l < LayerSettings::kMaxLayers; }
}  // namespace

// Writes both halves of the matrix because Collides reads only the row of its first argument.
// Switching off 1 and 3 clears bit 3 of collides[1] and bit 1 of collides[3]. Out-of-range layers
// are ignored.
void LayerSettings::SetCollides(int a, int b, bool on) {
    if (!InRange(a) || !InRange(b)) return;
    if (on) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

bool LayerSettings::Collides(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (collides[a] >> b) & 1u;
}

LayerSettings LayerSettings::Parse(const nlohmann::json& doc, const std::string& file) {
    auto fail = [&](const std::string& what) { throw SceneError(file + ": " + what); };
    if (!doc.is_object()) fail("expected an object with \"layers\" and \"ignore\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignore" && it.key() != "comment")
            fail("unknown key \"" + it.key() + "\"");
    if (!doc.contains("layers") || !doc["layers"].is_array()) fail("missing \"layers\" list");
    LayerSettings s;
    // A new LayerSettings already holds "Default", which the list must supply itself.
    s.names.clear();
    std::set<std::string> seen;
    for (auto& n : doc["layers"]) {
        if (!n.is_string() || n.get<std::string>().empty()) fail("\"layers\" must hold non-empty names");
        std::string name = n.get<std::string>();
        if (name == "*") fail("\"*\" cannot name a layer");
        if (!seen.insert(name).second) fail("layer \"" + name + "\" is listed twice");
        s.names.push_back(name);
    }
    // Layer 0 must be "Default" because SafeLayer falls back to it for objects with an invalid
    // layer.
    if (s.names.empty() || s.names[0] != "Default") fail("the first layer must be \"Default\"");
    if (static_cast<int>(s.names.size()) > kMaxLayers) fail("at most 32 layers");
    auto index = [&](const nlohmann::json& n, size_t entry) {
        if (!n.is_string()) fail("\"ignore\" entry " + std::to_string(entry) + ": expected layer names");
        std::string name = n.get<std::string>();
        // -2 marks the wildcard, which no real index can equal.
        if (name == "*") return -2;
        for (size_t i = 0; i < s.names.size(); ++i)
            if (s.names[i] == name) return static_cast<int>(i);
        fail("\"ignore\" entry " + std::to_string(entry) + ": unknown layer \"" + name + "\"");
        // Never reached, as fail throws; it gives the lambda a return on this path.
        return -1;
    };
    if (doc.contains("ignore")) {
        const auto& ig = doc["ignore"];
        if (!ig.is_array()) fail("\"ignore\" must be a list of [layer, layer] pairs");
        for (size_t e = 0; e < ig.size(); ++e) {
            if (!ig[e].is_array() || ig[e].size() != 2)
                fail("\"ignore\" entry " + std::to_string(e) + ": expected [layer, layer]");
            int a = index(ig[e][0], e), b = index(ig[e][1], e);
            int count = static_cast<int>(s.names.size());
            // With Default, Player and UI, the entry ["UI", "*"] gives a = 2 and b = -2, which
            // clears UI against 0, 1 and itself. The wildcard covers named layers only.
            for (int i = 0; i < count; ++i)
                for (int j = 0; j < count; ++j)
                    if ((a == -2 || a == i) && (b == -2 || b == j)) s.SetCollides(i, j, false);
        }
    }
    return s;
}

LayerSettings LayerSettings::Load(const std::string& path) { return Parse(ReadJsonFile(path), path); }

}  // namespace pk
