#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/art/ArtRecipe.hpp"
#include "engine/render/art/Bitmap.hpp"

namespace pk {

// One shape to paint: a recipe layer placed on the canvas, after sprite references and
// repeats are unrolled.
struct ArtDrawOp {
    const ArtLayer* layer = nullptr;
    Affine toCanvas;
    float opacity = 1;
};

// Finds a recipe by its full name, or returns null.
using RecipeLookup = std::function<const SpriteRecipe*(const std::string& fullName)>;

// Unrolls a recipe into draw ops. Throws ArtError for a missing or looping reference.
std::vector<ArtDrawOp> ExpandRecipe(const SpriteRecipe& recipe, const RecipeLookup& lookup);

namespace art {
class Canvas;
}
// Paints the ops onto a transparent canvas of the recipe's size.
Bitmap RasterizeOps(int width, int height, const std::vector<ArtDrawOp>& ops);
// Paints the ops' pixel rows [rowBegin, rowEnd) onto the canvas; bands painted apart (on
// several threads) give the same pixels as one full pass.
void PaintOpRows(art::Canvas& canvas, const std::vector<ArtDrawOp>& ops, int rowBegin, int rowEnd);

// Both steps; a recipe without references needs no lookup.
Bitmap RasterizeRecipe(const SpriteRecipe& recipe, const RecipeLookup& lookup = nullptr);

}  // namespace pk
