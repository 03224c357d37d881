/*
 * Checks and converts single JSON values for the rig loader. Optional getters return the fallback
 * only when the key is absent; a value that is present but wrong goes to Fail, which throws
 * RigError. The Require variants test for presence first and then delegate to the optional ones.
 * Paths are passed along by callers and extended with Join and Index just for the message.
 */
#include "engine/anim/skeleton/RigReader.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/skeleton/RigLoader.hpp"

namespace pk {

void RigReader::Fail(const std::string& path, const std::string& problem) const {
    throw RigError(file_ + ": " + (path.empty() ? std::string("(top level)") : path) + ": " + problem);
}

// Turns a misspelt key such as "rotaton" into an error instead of a silently used default. Call it
// after RequireObject, because key() throws on iterators of non-objects.
void RigReader::CheckKeys(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) Fail(Join(path, it.key()), "unknown key");
    }
}

const RigReader::Json& RigReader::RequireObject(const Json& v, const std::string& path) const {
    if (!v.is_object()) Fail(path, "must be an object");
    return v;
}

const RigReader::Json& RigReader::RequireArray(const Json& v, const std::string& path) const {
    if (!v.is_array()) Fail(path, "must be an array");
    return v;
}

float RigReader::Number(const Json& obj, const char* key, const std::string& path, float fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(Join(path, key), "must be a number");
    // Integers pass is_number too, so 5 and 5.0 read the same.
    double v = it->get<double>();
    if (!std::isfinite(v)) Fail(Join(path, key), "must be finite");
    return static_cast<float>(v);
}

float RigReader::RequireNumber(const Json& obj, const char* key, const std::string& path) const {
    if (!obj.contains(key)) Fail(Join(path, key), "is required");
    // The key is known to exist, so the fallback 0 is never returned.
    return Number(obj, key, path, 0);
}

std::string RigReader::String(const Json& obj, const char* key, const std::string& path,
                              const std::string& fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) Fail(Join(path, key), "must be a string");
    return it->get<std::string>();
}

std::string RigReader::RequireString(const Json& obj, const char* key, const std::string& path) const {
    if (!obj.contains(key)) Fail(Join(path, key), "is required");
    std::string s = String(obj, key, path, "");
    // Since the key is present, an empty result means the document itself says "".
    if (s.empty()) Fail(Join(path, key), "must not be empty");
    return s;
}

Color RigReader::ColorValue(const Json& obj, const char* key, const std::string& path, Color fallback) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    Color c;
    // The type test has to come first: get<std::string>() on another type would throw the JSON
    // library's own exception, without the file and key path.
    if (!it->is_string() || !Color::Parse(it->get<std::string>().c_str(), c))
        Fail(Join(path, key), "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

KeyCurve RigReader::Curve(const Json& obj, const std::string& path) const {
    auto it = obj.find("curve");
    // A key without a curve interpolates linearly.
    if (it == obj.end()) return KeyCurve::Linear();
    std::string p = Join(path, "curve");
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "linear") return KeyCurve::Linear();
        if (s == "stepped") return KeyCurve::Stepped();
        if (s == "easeIn") return KeyCurve::Bezier(0.42f, 0, 1, 1);
        if (s == "easeOut") return KeyCurve::Bezier(0, 0, 0.58f, 1);
        if (s == "easeInOut") return KeyCurve::Bezier(0.42f, 0, 0.58f, 1);
        if (s == "backOut") return KeyCurve::Bezier(0.34f, 1.56f, 0.64f, 1);
        Fail(p, "unknown curve '" + s + "' (linear, stepped, easeIn, easeOut, easeInOut, backOut or [x1,y1,x2,y2])");
    }
    if (!it->is_array() || it->size() != 4) Fail(p, "must be a curve name or [x1, y1, x2, y2]");
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) Fail(Index(p, i), "must be a number");
        v[i] = (*it)[i].get<float>();
    }
    // Only the x values are limited. They run along time, and keeping them in 0..1 gives the curve
    // one value per moment. The y values may leave that range to overshoot, as backOut does with
    // 1.56.
    if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1) Fail(p, "x1 and x2 must be between 0 and 1");
    return KeyCurve::Bezier(v[0], v[1], v[2], v[3]);
}

}  // namespace pk
