/*
 * Turns a list of points into a ribbon of triangles, two per segment. Points are first brought to
 * world space and cleaned of repeats, and both the bounds and the triangles come from that cleaned
 * list. The const methods share mutable scratch vectors, so one line must not be measured or built
 * from two threads at once.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.hpp"

namespace pk {

void LineRenderer::OnAwake() {
    // Single values overwrite both ends, then are dropped so they cannot be applied again.
    if (width) SetWidth(*width);
    if (color) SetColor(*color);
    width.reset();
    color.reset();
    spriteId_ = SpriteNames::Intern(spriteName);
}

void LineRenderer::SetPosition(size_t index, Vec2 p) {
    if (index >= positions.size()) positions.resize(index + 1);
    positions[index] = p;
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> pts;
    PointsInto(pts);
    return pts;
}

// Drops a point within about 1e-6 units of the last one kept, as a zero-length segment has no
// direction. A loop also loses a last point that repeats the first, since BuildTriangles closes
// the ring itself.
void LineRenderer::PointsInto(std::vector<Vec2>& pts) const {
    pts.clear();
    Affine m = useWorldSpace ? Affine{} : transform()->LocalToWorld();
    for (Vec2 p : positions) {
        Vec2 w = m.Apply(p);
        if (pts.empty() || (w - pts.back()).SqrLength() > 1e-12f) pts.push_back(w);
    }
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() <= 1e-12f) pts.pop_back();
}

Bounds2D LineRenderer::WorldBounds(const RenderContext&) const {
    Bounds2D b;
    std::vector<Vec2>& pts = pts_;
    PointsInto(pts);
    if (pts.size() < 2) return b;
    for (Vec2 p : pts) b.Add(p);
    b.Expand(std::max(startWidth, endWidth));  // a mitre reaches at most one width out
    return b;
}

void LineRenderer::BuildTriangles(std::vector<Vertex2D>& out) const {
    out.clear();
    std::vector<Vec2>& pts = pts_;
    PointsInto(pts);
    if (pts.size() < 2) return;
    bool closed = loop && pts.size() > 2;
    if (closed) pts.push_back(pts.front());
    size_t n = pts.size();
    std::vector<float>& along = along_;
    along.assign(n, 0);
    // Distance run up to each point: (0,0), (3,0), (3,1) gives 0, 3, 4, so the corner sits at t =
    // 0.75 for width, colour and texture.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    float total = std::max(along.back(), 1e-6f);
    auto dirOf = [&](size_t seg) { return (pts[seg + 1] - pts[seg]).Normalized(); };
    std::vector<Vec2>& left = left_;
    std::vector<Vec2>& right = right_;
    left.resize(n);
    right.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float t = along[i] / total;
        float half = math::Lerp(startWidth, endWidth, t) * 0.5f;
        bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        // In a closed line the first and last entries are the same point, so each borrows the
        // segment across the seam. Ends of an open line reuse their only segment and are cut
        // square.
        Vec2 din = hasPrev ? dirOf(i > 0 ? i - 1 : n - 2) : dirOf(0);
        Vec2 dout = hasNext ? dirOf(i + 1 < n ? i : 0) : din;
        Vec2 nin{-din.y, din.x};
        Vec2 miter = Vec2{-(din + dout).y, (din + dout).x}.Normalized();
        // A line that doubles straight back has opposite directions that sum to zero; the incoming
        // normal stands in.
        if (miter.SqrLength() < 1e-12f) miter = nin;
        // Mitre length grows as the corner sharpens; capped so spikes stay short.
        float len = half / std::max(Vec2::Dot(miter, nin), 0.5f);
        // At a right-angle turn the dot product is 0.707, so the edge lies 1.41 half widths out;
        // the 0.5 floor stops it at 2.
        left[i] = pts[i] + miter * len;
        right[i] = pts[i] - miter * len;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float t0 = along[i] / total, t1 = along[i + 1] / total;
        Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        // Neighbouring segments share their edge points, so corners leave no gap.
        Vertex2D a{left[i], c0, {t0, 0}}, b{right[i], c0, {t0, 1}};
        Vertex2D c{right[i + 1], c1, {t1, 1}}, d{left[i + 1], c1, {t1, 0}};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void LineRenderer::Submit(DrawList& list, const RenderContext&) const {
    DrawItem& item = AddItem(list);
    item.kind = DrawItem::Kind::Triangles;
    item.spriteId = spriteId_;
    BuildTriangles(item.vertices);
}

PK_REGISTER_COMPONENT(LineRenderer, [](TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("width", &LineRenderer::width)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("sprite", &LineRenderer::spriteName)
        .Field("sortingLayer", &LineRenderer::sortingLayer)
        .Field("sortingOrder", &LineRenderer::sortingOrder);
});

}  // namespace pk
