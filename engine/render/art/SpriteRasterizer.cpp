/*
 * Turns a sprite recipe into pixels in two steps. ExpandRecipe flattens references and repeats
 * into a list of draw ops, each with its full matrix and opacity, and PaintOpRows then paints them
 * in list order, since blending depends on what already lies beneath. The ops point into the
 * recipes' layers, so the recipes must stay alive and unchanged until painting is done.
 */
#include "engine/render/art/SpriteRasterizer.hpp"

#include <algorithm>

#include "engine/render/art/Canvas.hpp"
#include "engine/render/art/Geometry.hpp"
#include "engine/render/art/Rasterizer.hpp"
#include "engine/render/art/RecipeParser.hpp"

namespace pk {

namespace {

// Counts the outermost recipe too, so a chain may go 15 references deep.
constexpr int kMaxRefDepth = 16;

// Matrix and opacity multiply on the way down: a layer at 0.5 inside a sprite placed at 0.5 is
// painted at 0.25. The stack holds the recipes now being expanded, from the outermost to this one.
void Expand(const SpriteRecipe& recipe, const RecipeLookup& lookup, const Affine& outer, float opacity,
            std::vector<const SpriteRecipe*>& stack, std::vector<ArtDrawOp>& out) {
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const ArtLayer& L = recipe.layers[i];
        if (L.shape != ArtShape::Sprite) {
            for (int k = 0; k < L.repeatCount; ++k) {
                // Copy k is moved by k steps and turned by k angles about the repeat origin.
                Affine copy = Affine::TRS(L.repeatOrigin + L.repeatStep * float(k), L.repeatAngle * k, {1, 1}) *
                              Affine::TRS(-L.repeatOrigin, 0, {1, 1});
                // The copy's own move acts first, inside the layer's space, so the layer's scale
                // and rotation apply to the repeat steps as well.
                out.push_back({&L, outer * L.transform * copy, opacity * L.opacity});
            }
            continue;
        }
        auto fail = [&](const std::string& what) {
            throw ArtError(recipe.file + ": sprite '" + recipe.name + "': layers[" + std::to_string(i) +
                           "].ref: " + what);
        };
        const SpriteRecipe* target = lookup ? lookup(L.ref) : nullptr;
        if (!target) fail("unknown sprite '" + L.ref + "'");
        // Recipes are compared by address, so the lookup should return the same object for the
        // same name. Only open recipes are on the stack, which lets two layers use the same sprite
        // side by side.
        if (std::find(stack.begin(), stack.end(), target) != stack.end() || stack.size() >= kMaxRefDepth)
            fail("'" + L.ref + "' refers back to itself");
        Affine place = LayerPlacement(L, {target->width * 0.5f, target->height * 0.5f});
        stack.push_back(target);
        Expand(*target, lookup, outer * place, opacity * L.opacity, stack, out);
        stack.pop_back();
    }
}

}  // namespace

std::vector<ArtDrawOp> ExpandRecipe(const SpriteRecipe& recipe, const RecipeLookup& lookup) {
    std::vector<ArtDrawOp> ops;
    std::vector<const SpriteRecipe*> stack{&recipe};
    Expand(recipe, lookup, Affine{}, 1.0f, stack, ops);
    return ops;
}

Bitmap RasterizeOps(int width, int height, const std::vector<ArtDrawOp>& ops) {
    art::Canvas canvas(width, height);
    PaintOpRows(canvas, ops, 0, height);
    return canvas.ToImage();
}

void PaintOpRows(art::Canvas& canvas, const std::vector<ArtDrawOp>& ops, int rowBegin, int rowEnd) {
    const int width = canvas.Width(), height = canvas.Height();
    art::CoverageRasterizer raster;
    for (const ArtDrawOp& op : ops) {
        const ArtLayer& L = *op.layer;
        // Curves are flattened in layer units and enlarged afterwards, so the tolerance shrinks by
        // the largest scale: at scale 4 it is a quarter, which keeps the error on the canvas the
        // same.
        float tol = art::kTolerance / art::MaxScale(op.toCanvas);
        // Transforms the contours in place, so what is passed in is in canvas units afterwards.
        auto paintWith = [&](const art::PaintSampler& paint, FillRule rule, Contours& shape) {
            art::TransformContours(shape, op.toCanvas);
            raster.Fill(
                shape, rule, width, height,
                [&](int y, int x0, int x1, const float* cov) { canvas.BlendRow(y, x0, x1, cov, paint, L.blend); },
                rowBegin, rowEnd);
        };
        if (L.shape == ArtShape::Line || L.shape == ArtShape::Arc) {
            Contours stroke;
            // The stroke is built before the transform, so its width scales with the layer.
            art::AppendStroke(stroke, art::StrokeCentreLine(L, tol), false, L.width, L.cap, tol);
            paintWith(art::PaintSampler(L.fill, op.toCanvas, op.opacity), FillRule::NonZero, stroke);
            continue;
        }
        Contours outline = art::ShapeContours(L, tol);
        // A copy, because painting the fill moves it to canvas units while the outline stroke
        // below still needs layer units.
        Contours fill = outline;
        if (L.fill.kind != ArtPaint::Kind::None)
            paintWith(art::PaintSampler(L.fill, op.toCanvas, op.opacity), L.rule, fill);
        // Painted after the fill, so it lies on top of it.
        if (L.outlineWidth > 0) {
            Contours stroke;
            for (const Contour& c : outline) art::AppendStroke(stroke, c, true, L.outlineWidth, LineCap::Butt, tol);
            paintWith(art::PaintSampler(L.outlineColor, op.opacity), FillRule::NonZero, stroke);
        }
    }
}

Bitmap RasterizeRecipe(const SpriteRecipe& recipe, const RecipeLookup& lookup) {
    return RasterizeOps(recipe.width, recipe.height, ExpandRecipe(recipe, lookup));
}

}  // namespace pk
