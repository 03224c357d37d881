/*
 * Turns colliders into plain world-space shapes and answers point queries against them. Collect
 * must come first; it takes a snapshot, so objects moved afterwards are not followed. A radius
 * above 0 marks a circle, otherwise the outline counts, and both queries branch on that.
 */
#include "game/levels/SolidGround.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

namespace pk::levels {

namespace {

// The offset is added in local space, before the matrix, so it is scaled and turned along with the
// object.
std::vector<Vec2> ToWorld(const GameObject* go, const std::vector<Vec2>& local, Vec2 offset) {
    Affine m = go->transform()->LocalToWorld();
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) out.push_back(m.Apply(p + offset));
    return out;
}

bool InsideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        // Even-odd test: each edge crossed to the right of p flips the result. Comparing with > on
        // both ends counts a shared corner once and skips level edges, so the division is never by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The highest y at which segment ab crosses the vertical line through x, if it does.
std::optional<float> CrossingAt(Vec2 a, Vec2 b, float x) {
    if (std::min(a.x, b.x) > x || std::max(a.x, b.x) < x) return std::nullopt;
    // A vertical edge would divide by almost zero; its upper end is the answer.
    if (std::fabs(b.x - a.x) < 1e-6f) return std::max(a.y, b.y);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

SolidGround SolidGround::Collect(const std::vector<GameObject*>& objects, const std::vector<int>& layers) {
    SolidGround g;
    for (GameObject* go : objects) {
        if (!go->activeInHierarchy() || std::find(layers.begin(), layers.end(), go->layer()) == layers.end()) continue;
        for (Collider2D* c : go->GetComponents<Collider2D>()) {
            if (!c->enabled() || c->isTrigger()) continue;
            Shape s;
            s.owner = go;
            if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
                Vec2 h = box->size() * 0.5f + Vec2{box->edgeRadius(), box->edgeRadius()};
                s.outline = ToWorld(go, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, c->offset());
            } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(c)) {
                s.outline = ToWorld(go, poly->points(), c->offset());
            } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(c)) {
                s.outline = ToWorld(go, edge->points(), c->offset());
                s.closed = false;
            } else if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
                Vec2 scale = go->transform()->lossyScale();
                s.center = go->transform()->TransformPoint(c->offset());
                // A circle stays a circle under uneven scale, by its larger axis: radius 0.5 at
                // scale (2, -3) gives 1.5.
                s.radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
            } else {
                continue;
            }
            if (s.radius > 0 || s.outline.size() >= 2) g.shapes_.push_back(std::move(s));
        }
    }
    return g;
}

// Returns the first match in collection order. The pointer is into shapes_, so it lasts only as
// long as this object. Open edge lines contain nothing.
const SolidGround::Shape* SolidGround::Containing(Vec2 p) const {
    for (const Shape& s : shapes_) {
        if (s.radius > 0 && Vec2::Distance(p, s.center) < s.radius) return &s;
        if (s.closed && s.outline.size() >= 3 && InsideOutline(s.outline, p)) return &s;
    }
    return nullptr;
}

std::optional<float> SolidGround::DropBelow(Vec2 p, float reach) const {
    std::optional<float> best;
    auto consider = [&](float y) {
        float drop = p.y - y;
        if (drop >= 0 && drop <= reach && (!best || drop < *best)) best = drop;
    };
    for (const Shape& s : shapes_) {
        if (s.radius > 0) {
            float dx = p.x - s.center.x;
            // Only the upper arc counts: radius 5 with dx 3 puts the surface 4 above the centre.
            if (std::fabs(dx) <= s.radius) consider(s.center.y + std::sqrt(s.radius * s.radius - dx * dx));
            continue;
        }
        size_t n = s.outline.size();
        // A closed outline of 4 points has 4 edges, the last wrapping to point 0; an open one has
        // 3.
        for (size_t i = 0; i + 1 < n + (s.closed ? 1 : 0); ++i)
            if (auto y = CrossingAt(s.outline[i], s.outline[(i + 1) % n], p.x)) consider(*y);
    }
    return best;
}

}  // namespace pk::levels
