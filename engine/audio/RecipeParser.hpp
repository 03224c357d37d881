#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

#include "engine/audio/Recipe.hpp"

namespace pk {

// A recipe that cannot be used. The message names the file and the key, e.g.
// "content/audio/effects/jump.json: layers[0].env.sustain: must be between 0 and 1".
class AudioRecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a recipe document; `name` becomes the clip's name, `file` is used in messages.
ClipRecipe ParseClipRecipe(const nlohmann::json& doc, const std::string& name, const std::string& file);

// Reads one recipe file; the clip is named after the file (jump.json -> "jump").
ClipRecipe LoadClipRecipe(const std::filesystem::path& file);

}  // namespace pk
