/*
 * Turns layer shapes and stroked centre lines into closed polygons, with curves flattened to
 * straight segments that stay close to the true curve. Filled shapes come straight from
 * ShapeContours; strokes take the polyline from StrokeCentreLine and widen it with AppendStroke.
 * The Append functions add to the caller's list and leave its earlier contours alone. Winding
 * carries meaning: stroke pieces are turned to agree so that overlaps unite, while holes run the
 * opposite way.
 */
#include "engine/render/art/Geometry.hpp"

#include <algorithm>
#include <cmath>

namespace pk::art {

namespace {

// A chord spanning angle s on radius r strays r * (1 - cos(s / 2)) from the arc; solving that for
// tol gives the largest allowed step. Radius 10 with tol 0.1 gives a step of about 0.283, so a
// full turn takes 23 segments and a quarter turn 6.
int SegmentsFor(float radius, float sweepRad, float tol) {
    // Also catches a zero radius, which would otherwise be divided by below.
    if (radius <= tol) return 4;
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - tol / radius));
    int n = static_cast<int>(std::ceil(std::fabs(sweepRad) / std::max(step, 1e-3f)));
    return std::clamp(n, 4, 1024);
}

// Shoelace sum whose sign tells the winding. j starts at the last point so the closing edge is
// counted; an empty contour never enters the loop and gives 0.
float SignedArea(const Contour& c) {
    float a = 0;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) a += Vec2::Cross(c[j], c[i]);
    return a * 0.5f;
}

// Every stroke piece winds the same way so the non-zero rule unites them.
void PushPiece(Contours& out, Contour piece) {
    if (SignedArea(piece) < 0) std::reverse(piece.begin(), piece.end());
    out.push_back(std::move(piece));
}

// Builds a pie wedge: the centre, then n + 1 points along the arc. Only the direction of from
// matters, since hw sets the radius, and the sign of sweep picks the side it opens to.
void PushFan(Contours& out, Vec2 c, Vec2 from, float sweep, float hw, float tol) {
    int n = SegmentsFor(hw, sweep, tol);
    Contour fan{c};
    float a0 = std::atan2(from.y, from.x);
    for (int i = 0; i <= n; ++i) {
        float a = a0 + sweep * i / n;
        fan.push_back(c + Vec2{std::cos(a), std::sin(a)} * hw);
    }
    PushPiece(out, std::move(fan));
}

Vec2 QuadAt(Vec2 a, Vec2 b, Vec2 c, float t) {
    float u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + c * (t * t);
}

Vec2 CubicAt(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// A control polygon 80 long with tol 0.1 gives sqrt(80 / 0.8) = 10, plus one, so 11 steps.
int CurveSteps(std::initializer_list<Vec2> ctrl, float tol) {
    // The control polygon bounds the curve's length; chord error falls with the square of the step.
    float len = 0;
    const Vec2* prev = nullptr;
    for (const Vec2& p : ctrl) {
        if (prev) len += Vec2::Distance(*prev, p);
        prev = &p;
    }
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(len / (8 * tol)))) + 1, 2, 200);
}

}  // namespace

void AppendEllipse(Contours& out, Vec2 c, float rx, float ry, float tol, bool reversed) {
    // The larger radius sets the count, so the flatter axis gets at least as many segments as it
    // needs.
    int n = SegmentsFor(std::max(rx, ry), 2 * kPi, tol);
    Contour e(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n * (reversed ? -1.0f : 1.0f);
        e[static_cast<size_t>(i)] = {c.x + std::cos(a) * rx, c.y + std::sin(a) * ry};
    }
    out.push_back(std::move(e));
}

void AppendRoundRect(Contours& out, float x, float y, float w, float h, float radius, float tol) {
    // Opposite corners may not overlap, so the radius is held to half the shorter side: a 10 x 40
    // box asking for 8 gets 5.
    float r = std::min({radius, w * 0.5f, h * 0.5f});
    if (r <= 0) {
        out.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
        return;
    }
    Contour c;
    int n = SegmentsFor(r, kPi * 0.5f, tol);
    // Ordered to match the arcs below, which start at -90, 0, 90 and 180 degrees. The straight
    // sides appear by themselves, between the last point of one corner and the first of the next.
    const Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int k = 0; k < 4; ++k) {
        float a0 = -kPi * 0.5f + k * kPi * 0.5f;
        for (int i = 0; i <= n; ++i) {
            float a = a0 + kPi * 0.5f * i / n;
            c.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
    out.push_back(std::move(c));
}

// Alternates outer and inner vertices, starting straight up on screen. Five points make ten
// vertices, 36 degrees apart.
void AppendStar(Contours& out, Vec2 c, float r, float inner, int points) {
    Contour s;
    for (int i = 0; i < points * 2; ++i) {
        float a = -kPi * 0.5f + kPi * i / points;
        float rr = (i % 2 == 0) ? r : inner;
        s.push_back(c + Vec2{std::cos(a), std::sin(a)} * rr);
    }
    out.push_back(std::move(s));
}

void AppendPath(Contours& out, const std::vector<PathCommand>& path, float tol) {
    Contour cur;
    Vec2 pen;
    // Ends the current sub-path. Fewer than three points enclose no area and are dropped; the
    // clear puts cur back in a known state after the move.
    auto flush = [&]() {
        if (cur.size() >= 3) out.push_back(std::move(cur));
        cur.clear();
    };
    for (const PathCommand& c : path) {
        switch (c.kind) {
            case PathCommand::Kind::Move:
                flush();
                pen = c.p[0];
                cur.push_back(pen);
                break;
            case PathCommand::Kind::Line:
                pen = c.p[0];
                cur.push_back(pen);
                break;
            case PathCommand::Kind::Quad: {
                int n = CurveSteps({pen, c.p[0], c.p[1]}, tol);
                // Starts at 1 because the pen position is already in cur. The pen must stay at the
                // curve's start until the loop is done.
                for (int i = 1; i <= n; ++i) cur.push_back(QuadAt(pen, c.p[0], c.p[1], float(i) / n));
                pen = c.p[1];
                break;
            }
            case PathCommand::Kind::Cubic: {
                int n = CurveSteps({pen, c.p[0], c.p[1], c.p[2]}, tol);
                for (int i = 1; i <= n; ++i) cur.push_back(CubicAt(pen, c.p[0], c.p[1], c.p[2], float(i) / n));
                pen = c.p[2];
                break;
            }
            case PathCommand::Kind::Close:
                // The pen returns to the sub-path's start and seeds the next one, so a line
                // straight after a close begins there. If a move follows instead, the lone point
                // is discarded by flush.
                if (!cur.empty()) pen = cur.front();
                flush();
                cur.push_back(pen);
                break;
        }
    }
    flush();
}

// Both ends are included, so n segments give n + 1 points; an end angle below the start runs the
// arc backwards.
std::vector<Vec2> ArcPoints(Vec2 c, float r, float startDeg, float endDeg, float tol) {
    float a0 = startDeg * kDeg2Rad, a1 = endDeg * kDeg2Rad;
    int n = SegmentsFor(r, a1 - a0, tol);
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

// Cleans the points, measures each segment, then emits ribbons along the path, round fans at sharp
// bends and finally round caps. The pieces may overlap one another freely.
void AppendStroke(Contours& out, const std::vector<Vec2>& input, bool closed, float width, LineCap cap, float tol) {
    std::vector<Vec2> pts;
    // Near-duplicate points are merged because each segment is later divided by its length.
    for (Vec2 p : input)
        if (pts.empty() || Vec2::Distance(pts.back(), p) > 1e-4f) pts.push_back(p);
    if (closed && pts.size() > 1 && Vec2::Distance(pts.front(), pts.back()) <= 1e-4f) pts.pop_back();
    float hw = width * 0.5f;
    if (pts.size() == 1) {
        if (cap == LineCap::Round) AppendEllipse(out, pts[0], hw, hw, tol);
        return;
    }
    if (pts.size() < 2) return;
    // Two points cannot form a loop; the closing segment would only retrace the first.
    if (closed && pts.size() < 3) closed = false;
    const size_t n = pts.size();
    const size_t nseg = closed ? n : n - 1;
    // Entry i belongs to the segment leaving pts[i]; in a closed stroke the last one leads back to
    // pts[0].
    std::vector<Vec2> normal(nseg);
    std::vector<float> length(nseg);
    for (size_t i = 0; i < nseg; ++i) {
        Vec2 d = pts[(i + 1) % n] - pts[i];
        length[i] = d.Length();
        d = d / length[i];
        normal[i] = {-d.y, d.x};
    }
    // A vertex is smooth when the bend is gentle and the curve's radius there exceeds the
    // pen's half width: there neighbouring segments share one mitred ribbon, which keeps a
    // scanline's crossings few. Sharper bends get a round join of their own.
    auto turnAt = [&](size_t v) {
        // a is the normal of the segment arriving at v, b of the one leaving it. At the ends of an
        // open stroke the wrapped index would pair unrelated segments, so callers rule those out
        // first.
        Vec2 a = normal[(v + nseg - 1) % nseg], b = normal[v % nseg];
        return std::atan2(Vec2::Cross(a, b), Vec2::Dot(a, b));
    };
    auto smooth = [&](size_t v) {
        if (!closed && (v == 0 || v == n - 1)) return false;
        float t = std::fabs(turnAt(v));
        float shortest = std::min(length[(v + nseg - 1) % nseg], length[v % nseg]);
        // With a half width of 4 and a turn of 0.4 radians, both segments must be at least 1.6
        // long.
        return t < 0.5f && shortest >= hw * t;
    };
    auto miter = [&](size_t v) {
        Vec2 a = normal[(v + nseg - 1) % nseg], b = normal[v % nseg];
        // The result projects to length 1 on both normals, so both offset edges stay hw from the
        // centre line. The divisor nears zero only on a reversal, which smooth rejects, so call
        // this for smooth vertices only.
        return (a + b) / (1.0f + Vec2::Dot(a, b));
    };
    // A closed stroke starts its ribbons at a sharp vertex, so that no smooth bend is cut in two.
    size_t first = 0;
    if (closed) {
        while (first < n && smooth(first)) ++first;
        if (first == n) {
            // Smooth all the way round: an outer and an inner loop, wound opposite ways.
            Contour a, b;
            for (size_t v = 0; v < n; ++v) {
                Vec2 m = miter(v) * hw;
                a.push_back(pts[v] + m);
                b.push_back(pts[v] - m);
            }
            // The loop with the larger area is the outer one, whichever side of the path it came
            // from. It ends up positive and the inner one negative, so their windings cancel in
            // the hole.
            if (std::fabs(SignedArea(a)) < std::fabs(SignedArea(b))) std::swap(a, b);
            if (SignedArea(a) < 0) std::reverse(a.begin(), a.end());
            if (SignedArea(b) > 0) std::reverse(b.begin(), b.end());
            out.push_back(std::move(a));
            out.push_back(std::move(b));
            return;
        }
    }
    // Ribbons run from one sharp vertex to the next.
    size_t segDone = 0;
    size_t seg = closed ? first : 0;
    while (segDone < nseg) {
        Contour left, right;
        size_t v0 = seg;
        // Turning the normal back a quarter gives the travel direction, needed to push a square
        // cap outwards by half the width.
        Vec2 startPt = pts[v0], d0 = Vec2{normal[seg].y, -normal[seg].x};
        if (!closed && cap == LineCap::Square && seg == 0) startPt -= d0 * hw;
        left.push_back(startPt + normal[seg] * hw);
        right.push_back(startPt - normal[seg] * hw);
        while (true) {
            size_t vEnd = (seg + 1) % n;
            ++segDone;
            // The count check forces the last segment to finish its ribbon; without it a closed
            // stroke could run on past its start.
            if (segDone < nseg && smooth(vEnd)) {
                Vec2 m = miter(vEnd) * hw;
                left.push_back(pts[vEnd] + m);
                right.push_back(pts[vEnd] - m);
                seg = (seg + 1) % nseg;
                continue;
            }
            Vec2 endPt = pts[vEnd], d1 = Vec2{normal[seg].y, -normal[seg].x};
            if (!closed && cap == LineCap::Square && seg == nseg - 1) endPt += d1 * hw;
            left.push_back(endPt + normal[seg] * hw);
            right.push_back(endPt - normal[seg] * hw);
            seg = (seg + 1) % nseg;
            break;
        }
        // Out along the left side and back along the right makes one closed polygon.
        left.insert(left.end(), right.rbegin(), right.rend());
        PushPiece(out, std::move(left));
    }
    for (size_t v = 0; v < n; ++v) {
        if ((!closed && (v == 0 || v == n - 1)) || smooth(v)) continue;
        float turn = turnAt(v);
        if (std::fabs(turn) < 1e-4f) continue;
        // The gap opens on the outer side of the bend, opposite to the way the path turns.
        Vec2 n0 = normal[(v + nseg - 1) % nseg];
        // Sweeping by the turn carries one segment's outer offset onto the next one's. Going right
        // and then down, n0 is (0, 1): the fan starts at (0, -1) and turns 90 degrees to (1, 0).
        PushFan(out, pts[v], turn > 0 ? -n0 : n0, turn, hw, tol);
    }
    if (!closed && cap == LineCap::Round) {
        // A half turn of -kPi passes behind the first point here, and ahead of the last point in
        // the call below, because the starting normals are opposite.
        PushFan(out, pts[0], -normal[0], -kPi, hw, tol);
        PushFan(out, pts[n - 1], normal[nseg - 1], -kPi, hw, tol);
    }
}

Contours ShapeContours(const ArtLayer& L, float tol) {
    Contours c;
    switch (L.shape) {
        case ArtShape::Rect:
            AppendRoundRect(c, L.x, L.y, L.w, L.h, L.radius, tol);
            break;
        case ArtShape::Circle:
            AppendEllipse(c, {L.cx, L.cy}, L.r, L.r, tol);
            break;
        case ArtShape::Ellipse:
            AppendEllipse(c, {L.cx, L.cy}, L.rx, L.ry, tol);
            break;
        case ArtShape::Polygon:
            c.push_back(L.pts);
            break;
        case ArtShape::Star:
            AppendStar(c, {L.cx, L.cy}, L.r, L.inner, L.points);
            break;
        case ArtShape::Path:
            AppendPath(c, L.path, tol);
            break;
        case ArtShape::Ring:
            AppendEllipse(c, {L.cx, L.cy}, L.r, L.r, tol);
            // The reversed inner circle cancels the outer winding, leaving a hole under either
            // fill rule. Without a positive inner radius the ring is a full disc.
            if (L.inner > 0) AppendEllipse(c, {L.cx, L.cy}, L.inner, L.inner, tol, true);
            break;
        // These have no filled outline, so the result stays empty.
        case ArtShape::Line:
        case ArtShape::Arc:
        case ArtShape::Sprite:
            break;
    }
    return c;
}

std::vector<Vec2> StrokeCentreLine(const ArtLayer& L, float tol) {
    if (L.shape == ArtShape::Arc) return ArcPoints({L.cx, L.cy}, L.r, L.start, L.end, tol);
    return L.pts;
}

void TransformContours(Contours& cs, const Affine& m) {
    for (Contour& c : cs)
        for (Vec2& p : c) p = m.Apply(p);
}

float MaxScale(const Affine& m) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    // The floor keeps the caller's division of the tolerance finite when the transform collapses
    // to nothing.
    return std::max({sx, sy, 1e-3f});
}

}  // namespace pk::art
