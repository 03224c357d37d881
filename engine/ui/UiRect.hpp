#pragma once
#include <algorithm>

#include "engine/core/Math.hpp"

namespace pk {

// An axis-aligned rectangle in UI space: x, y is the top-left corner (y grows downwards).
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const UiRect&) const = default;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace pk
