/*
 * Filters points before Box2D sees them, because its shapes assert on input that is degenerate.
 * MakePolygon and CleanChain return false when too little is left, and the caller then adds no
 * shape and can report it through WarnTooSmall.
 */
#include "engine/physics/internal/ShapeBuild.hpp"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.hpp"

namespace pk::shapes {

namespace {
// Box2D welds points closer than half its slop and asserts on tiny areas; stay clear of both.
constexpr float kWeld = 2.0f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;
}  // namespace

float MaxScale(const Affine& m) { return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)); }

bool MakePolygon(const b2Vec2* points, size_t count, b2PolygonShape& out) {
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (size_t k = 0; k < count; ++k) {
        const b2Vec2& p = points[k];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool unique = true;
        // Checked against all kept points, not just the last, as Box2D welds any close pair.
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(p, ps[j]) >= kWeld * kWeld;
        if (unique && n < b2_maxPolygonVertices) ps[n++] = p;
    }
    if (n < 3) return false;
    float area = 0;
    // The sum is twice the signed area; taking its size accepts either winding.
    for (int i = 0; i < n; ++i) area += b2Cross(ps[i], ps[(i + 1) % n]);
    if (std::fabs(area) * 0.5f < kMinArea) return false;
    out.Set(ps, n);
    return true;
}

bool CleanChain(std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> kept;
    for (const b2Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        // Compared with the last kept point only, so a line may come back to an earlier place.
        if (kept.empty() || b2DistanceSquared(kept.back(), p) >= kWeld * kWeld) kept.push_back(p);
    }
    points.swap(kept);
    return points.size() >= 2;
}

void WarnTooSmall(const char* what, const std::string& objectName) {
    static std::set<std::string> warned;
    // Keyed by kind and name: objects sharing both share one warning.
    if (warned.insert(std::string(what) + objectName).second)
        Log::Warning(std::string(what) + " on \"" + objectName + "\" is too small to collide; it has no shape");
}

}  // namespace pk::shapes
