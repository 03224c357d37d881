#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"

namespace pk {

// A closed outline (polygon collider points). Scene files give [[x, y], ...]; a polygon that
// is not simple (crossing edges, no area) fails the load naming the field.
struct Outline2D {
    std::vector<Vec2> points;
};

// An open line of points (edge collider); needs two distinct points at least.
struct Polyline2D {
    std::vector<Vec2> points;
};

namespace shapes {
// Box2D takes convex polygons of up to this many vertices.
constexpr int kMaxPolygonVertices = 8;
// The largest a shape may reach from its object along either axis, before scale (at most
// 1000): Box2D's time of impact and mass fail on shapes millions of units across. The
// largest in the game's content is 80.
constexpr float kMaxShapeExtent = 10000;
// Outlines and lines of more points than this are refused: checking an outline costs the
// square of its points.
constexpr size_t kMaxShapePoints = 1000;
// Whether every coordinate lies within kMaxShapeExtent.
bool WithinExtent(const std::vector<Vec2>& points);

// Drops repeated and collinear points and orders the rest counter-clockwise.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& points);
bool CheckOutline(const std::vector<Vec2>& points, std::string* error);
bool CheckPolyline(const std::vector<Vec2>& points, std::string* error);
float SignedArea(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& ccw);
// Splits a simple polygon into convex pieces of at most kMaxPolygonVertices: one piece when
// it already fits, a fan of convex pieces for a larger convex outline, triangles (ear
// clipping) for a concave one. Returns false with a reason when the outline is not simple.
bool Decompose(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& pieces, std::string* error);
}  // namespace shapes

template <>
struct FieldCodec<Outline2D> {
    static void Read(const nlohmann::json& j, Outline2D& v, LoadContext& c);
};
template <>
struct FieldCodec<Polyline2D> {
    static void Read(const nlohmann::json& j, Polyline2D& v, LoadContext& c);
};

}  // namespace pk
