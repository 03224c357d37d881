#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Recipe.hpp"

// Helpers shared by the effect and music recipe readers; not part of the module's API.
namespace pk::recipe {

// A position in a recipe document: the file, the key path and the JSON value there.
class Node {
public:
    Node(const std::string& file, std::string path, const nlohmann::json& value)
        : file_(file), path_(std::move(path)), value_(value) {}
    // The same place in the document holding another value (a piece of this one).
    Node(const Node& at, const nlohmann::json& value) : file_(at.file_), path_(at.path_), value_(value) {}

    const nlohmann::json& Value() const { return value_; }
    const std::string& Path() const { return path_; }
    bool Has(std::string_view key) const;
    Node Key(std::string_view key) const;  // fails when the key is missing
    Node Index(size_t i) const;
    [[noreturn]] void Fail(std::string_view message) const;

    void RequireObject() const;
    void RequireArray() const;
    // Fails on any key not in `allowed`, so that a misspelt key is never silently ignored.
    using Keys = std::vector<std::string_view>;
    void AllowOnly(const Keys& allowed, const Keys& alsoAllowed = {}) const;

    float Number(std::string_view key, float fallback, float min, float max) const;
    float AsNumber(float min, float max) const;
    int Int(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string AsString() const;

private:
    const std::string& file_;
    std::string path_;
    const nlohmann::json& value_;
};

enum class LayerUse { Effect, Melodic, Drum };

// Keys a layer may have, for instruments that give their one layer inline.
const Node::Keys& LayerKeys();

Layer ParseLayer(const Node& node, LayerUse use, uint32_t seed, const Node::Keys& extraKeys = {});
EchoParams ParseEcho(const Node& node, float stepSeconds);
MusicRecipe ParseMusic(const Node& root, uint32_t seed);

}  // namespace pk::recipe
