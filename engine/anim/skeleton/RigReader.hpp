/*
 * Declares the checked JSON access used while a rig is loaded. A reader holds nothing but the file
 * name for its messages, so one instance serves the whole document and its methods are const.
 * Callers carry the key path themselves and grow it level by level.
 */
#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/skeleton/RigData.hpp"

namespace pk {

// Reading helpers shared by the rig loader's parts. Every failure throws RigError with
// "<file>: <key path>: <problem>".
class RigReader {
public:
    using Json = nlohmann::json;
    explicit RigReader(std::string file) : file_(std::move(file)) {}

    // Being noreturn, it lets callers use a looked-up index right after the check without an else
    // branch.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    void CheckKeys(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed) const;
    // Returns v itself, so the result lives only as long as the document.
    const Json& RequireObject(const Json& v, const std::string& path) const;
    const Json& RequireArray(const Json& v, const std::string& path) const;
    float Number(const Json& obj, const char* key, const std::string& path, float fallback) const;
    float RequireNumber(const Json& obj, const char* key, const std::string& path) const;
    std::string String(const Json& obj, const char* key, const std::string& path, const std::string& fallback) const;
    std::string RequireString(const Json& obj, const char* key, const std::string& path) const;
    Color ColorValue(const Json& obj, const char* key, const std::string& path, Color fallback) const;
    KeyCurve Curve(const Json& obj, const std::string& path) const;

    // Leaves out the dot at the top level: "" and "bones" give "bones", while "bones[3]" and
    // "parent" give "bones[3].parent".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    std::string file_;
};

// Reads doc["animations"] into rig.animations; bones, slots and skins are already read.
void ReadRigAnimations(const RigReader& reader, const nlohmann::json& animations, RigData& rig);

}  // namespace pk
