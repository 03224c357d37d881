#pragma once
// Turning collider outlines into Box2D shapes that Box2D accepts (it asserts on degenerate
// ones), for the collider sources.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Transform.hpp"

namespace pk::shapes {

// Largest stretch of toBody along any axis, for radii.
float MaxScale(const Affine& toBody);
// Welds close points and sets the polygon; false (shape untouched) when too small to build.
bool MakePolygon(const b2Vec2* points, size_t count, b2PolygonShape& out);
inline bool MakePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out) {
    return MakePolygon(points.data(), points.size(), out);
}
// Drops points too close to the previous one; false when fewer than two remain.
bool CleanChain(std::vector<b2Vec2>& points);
// Warns once per kind that a shape was too small for the physics to build.
void WarnTooSmall(const char* what, const std::string& objectName);

}  // namespace pk::shapes
