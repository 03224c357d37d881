/*
 * Tracks the smallest axis-aligned box around a set of points, boxes or transformed rectangles,
 * and answers overlap and containment queries on it. A box counts as empty while its min exceeds
 * its max on either axis.
 */
#pragma once
#include <algorithm>
#include <limits>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

// Axis-aligned box in world units; starts empty and grows to hold what is added.
struct Bounds2D {
    // The corners start inverted at the float extremes, so the first point added replaces both.
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    static Bounds2D FromMinMax(Vec2 lo, Vec2 hi) {
        Bounds2D b;
        b.min = lo;
        b.max = hi;
        return b;
    }
    bool empty() const { return min.x > max.x || min.y > max.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return empty() ? Vec2{} : max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Add(const Bounds2D& o) {
        // An empty box's corners are the float extremes; added as points they would stretch this
        // box over the whole range.
        if (o.empty()) return;
        Add(o.min);
        Add(o.max);
    }
    void Expand(float by) {
        if (empty()) return;
        min -= Vec2{by, by};
        max += Vec2{by, by};
    }
    // The box around a local rectangle mapped through m.
    void AddTransformedRect(const Affine& m, Vec2 lo, Vec2 hi) {
        // Rotation can make any corner the outermost, so all four are mapped.
        Add(m.Apply(lo));
        Add(m.Apply({hi.x, lo.y}));
        Add(m.Apply(hi));
        Add(m.Apply({lo.x, hi.y}));
    }
    bool Overlaps(const Bounds2D& o) const {
        // Boxes that only touch count: 0..1 and 1..2 overlap.
        return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace pk
