#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/art/ArtRecipe.hpp"

namespace pk {

// Reads one recipe file ({"palette": {...}, "sprites": {...}}). Throws ArtError naming the
// file, the sprite and the key. Sprite references are checked later, by the library.
std::vector<SpriteRecipe> ParseRecipeFile(std::string_view text, const std::string& group,
                                          const std::string& fileLabel);

// Path text (M L H V Q C Z and their relative forms). Throws std::invalid_argument.
std::vector<PathCommand> ParsePathText(std::string_view text);

// The placement matrix of a layer: scale and rotate about origin (or defaultOrigin), then offset.
Affine LayerPlacement(const ArtLayer& layer, Vec2 defaultOrigin);

}  // namespace pk
