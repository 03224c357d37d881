#pragma once
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/render/art/ArtRecipe.hpp"

namespace pk {

// Closed polygons in canvas pixels; the rasteriser fills them by a fill rule.
using Contour = std::vector<Vec2>;
using Contours = std::vector<Contour>;

namespace art {

// Flattening tolerance, in canvas pixels: well under what a pixel's coverage can show.
constexpr float kTolerance = 0.1f;

void AppendEllipse(Contours& out, Vec2 c, float rx, float ry, float tol, bool reversed = false);
void AppendRoundRect(Contours& out, float x, float y, float w, float h, float radius, float tol);
void AppendStar(Contours& out, Vec2 c, float r, float inner, int points);
// Sub-paths of path text, curves flattened; every sub-path is closed.
void AppendPath(Contours& out, const std::vector<PathCommand>& path, float tol);
// Points along an arc; degrees, 0 = +x, growing clockwise on screen (y down).
std::vector<Vec2> ArcPoints(Vec2 c, float r, float startDeg, float endDeg, float tol);

// The area swept by a pen of the given width along pts, as polygons that all wind the same
// way (fill with the non-zero rule). Closed strokes join the last point to the first.
void AppendStroke(Contours& out, const std::vector<Vec2>& pts, bool closed, float width, LineCap cap, float tol);

// The filled outline of a (non-sprite) layer in its own coordinates.
Contours ShapeContours(const ArtLayer& layer, float tol);
// The open polyline a line or arc layer strokes.
std::vector<Vec2> StrokeCentreLine(const ArtLayer& layer, float tol);

void TransformContours(Contours& c, const Affine& m);
// How much m enlarges lengths at most; the tolerance is divided by it.
float MaxScale(const Affine& m);

}  // namespace art
}  // namespace pk
