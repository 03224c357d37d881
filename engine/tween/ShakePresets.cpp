/*
 * Turns JSON text into a list of named shake presets and looks them up by name. LoadFile reads the
 * whole file and passes it to LoadText, which parses it and sends each entry of "presets" through
 * Reader. Reader writes its message straight into the caller's error string and returns false, so
 * the first bad entry ends the load. The stored list is replaced only after every entry has
 * passed, and lookups then scan it in order.
 */
#include "engine/tween/ShakePresets.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.hpp"

namespace pk {
namespace {

using Json = nlohmann::ordered_json;

// Holds references to LoadText's own arguments, so it must not outlive that call.
struct Reader {
    const std::string& source;
    std::string& error;

    // The constant false lets a check report and leave in one statement: return Fail(...).
    bool Fail(const std::string& preset, const std::string& field, const std::string& what) {
        // bad.json: preset "Boom": field "fadeOut" is missing
        error = source + ": preset \"" + preset + "\": ";
        if (!field.empty()) error += "field \"" + field + "\" ";
        error += what;
        return false;
    }

    // An absent optional field counts as success and leaves out untouched, so the ShakePreset
    // default stays, such as 1 for rotationInfluence.
    bool Number(const Json& obj, const std::string& preset, const char* field, bool required, float& out) {
        auto it = obj.find(field);
        if (it == obj.end()) return required ? Fail(preset, field, "is missing") : true;
        // The type test has to come first, because get<double>() throws on a value such as a
        // string.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            return Fail(preset, field, "must be a number >= 0");
        out = it->get<float>();
        return true;
    }

    bool Preset(const std::string& name, const Json& obj, ShakePreset& p) {
        if (!obj.is_object()) return Fail(name, "", "is not an object");
        static const char* kFields[] = {"magnitude",         "roughness",         "fadeIn",   "fadeOut",
                                        "positionInfluence", "rotationInfluence", "sustained"};
        // Runs before the required fields are read, so "fadeout" is reported as an unknown field
        // and not as a missing "fadeOut".
        for (auto& [key, value] : obj.items()) {
            bool known = false;
            for (const char* f : kFields) known = known || key == f;
            if (!known) return Fail(name, key, "is not a shake field");
        }
        p.name = name;
        if (!Number(obj, name, "magnitude", true, p.magnitude) || !Number(obj, name, "roughness", true, p.roughness) ||
            !Number(obj, name, "fadeIn", true, p.fadeIn) || !Number(obj, name, "fadeOut", true, p.fadeOut) ||
            !Number(obj, name, "rotationInfluence", false, p.rotationInfluence))
            return false;
        if (auto it = obj.find("positionInfluence"); it != obj.end()) {
            // The size is tested before the elements are indexed. Unlike the fields read by
            // Number, these two may be negative.
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
                return Fail(name, "positionInfluence", "must be [x, y]");
            p.positionInfluence = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            // Tested after the conversion, so a number that became infinite as a float is refused
            // too.
            if (!std::isfinite(p.positionInfluence.x) || !std::isfinite(p.positionInfluence.y))
                return Fail(name, "positionInfluence", "must be finite");
        }
        if (auto it = obj.find("sustained"); it != obj.end()) {
            if (!it->is_boolean()) return Fail(name, "sustained", "must be true or false");
            p.sustained = it->get<bool>();
        }
        // Needs sustained to be read already. A one-shot with both fades at 0 is refused, while
        // 0.05 + 0.35 passes, and so does a sustained shake with no fades.
        if (!p.sustained && p.fadeIn + p.fadeOut <= 0)
            return Fail(name, "fadeOut", "must make fadeIn + fadeOut > 0 for a one-shot shake");
        return true;
    }
};

}  // namespace

bool ShakePresets::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

bool ShakePresets::LoadText(std::string_view text, const std::string& source, std::string& error) {
    Json doc;
    if (std::string why; !ParseJson(text, doc, why)) {
        error = source + ": " + why;
        return false;
    }
    // A document that is not an object takes the same path as one without "presets", and both get
    // the one message below.
    auto presets = doc.is_object() ? doc.find("presets") : doc.end();
    if (presets == doc.end() || !presets->is_object()) {
        error = source + ": expected an object with a \"presets\" object";
        return false;
    }
    Reader reader{source, error};
    std::vector<ShakePreset> loaded;
    for (auto& [name, value] : presets->items()) {
        ShakePreset p;
        if (!reader.Preset(name, value, p)) return false;
        loaded.push_back(std::move(p));
    }
    // Pointers returned earlier by Find dangle from here on. An empty "presets" object is accepted
    // and empties the set.
    presets_ = std::move(loaded);
    return true;
}

// The pointer leads into presets_, so it holds only until a successful load or an Add that grows
// the list. An unknown name gives nullptr.
const ShakePreset* ShakePresets::Find(std::string_view name) const {
    for (const auto& p : presets_)
        if (p.name == name) return &p;
    return nullptr;
}

// A replaced preset keeps its place in the order, and pointers to it then show the new values.
void ShakePresets::Add(ShakePreset preset) {
    for (auto& p : presets_) {
        if (p.name == preset.name) {
            p = std::move(preset);
            return;
        }
    }
    presets_.push_back(std::move(preset));
}

std::vector<std::string> ShakePresets::Names() const {
    std::vector<std::string> out;
    for (const auto& p : presets_) out.push_back(p.name);
    return out;
}

std::vector<std::string> ShakePresets::ConstantNames() const {
    std::vector<std::string> out;
    for (const auto& p : presets_)
        if (p.sustained) out.push_back(p.name);
    return out;
}

}  // namespace pk
