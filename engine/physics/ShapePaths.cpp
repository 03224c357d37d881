/*
 * Decides which outlines and lines are usable and cuts outlines into convex pieces. CheckOutline
 * tests a cleaned copy of the points; Decompose runs that check first, cleans the points again and
 * then splits them, so both see the same polygon. The field codecs apply the same checks while
 * loading, but store the points as read, with their own order and extra points.
 */
#include "engine/physics/ShapePaths.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

namespace shapes {

namespace {
constexpr float kSamePoint = 1e-4f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, near zero in one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

bool Finite(const std::vector<Vec2>& pts) {
    for (Vec2 p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// Collinear within a tolerance relative to the lengths involved.
bool Collinear(Vec2 a, Vec2 b, Vec2 c) {
    float cr = Cross(a, b, c);
    // Dividing by both lengths would give the sine of the turn, so 1e-6 limits the angle whatever
    // the scale. The small constant makes repeated points pass too. A spike that runs straight
    // back on itself also counts as collinear.
    return std::fabs(cr) <= 1e-6f * (b - a).Length() * (c - b).Length() + 1e-12f;
}

int Orientation(Vec2 a, Vec2 b, Vec2 c) {
    float v = Cross(a, b, c);
    float scale = 1e-7f * ((b - a).Length() + (c - a).Length() + 1e-6f);
    if (v > scale) return 1;
    if (v < -scale) return -1;
    return 0;
}

// Just a bounding box test, so it means something only once Orientation has found p in line with a
// and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) - kSamePoint <= p.x && p.x <= std::max(a.x, b.x) + kSamePoint &&
           std::min(a.y, b.y) - kSamePoint <= p.y && p.y <= std::max(a.y, b.y) + kSamePoint;
}

// True when the segments share any point.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d), o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // Each segment has its ends on different sides of the other. For (0,0)-(2,2) and (0,2)-(2,0),
    // o1 is 1 and o2 is -1, and o3 and o4 differ as well. The checks below handle ends that lie on
    // the other segment's line.
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && OnSegment(a, b, c)) return true;
    if (o2 == 0 && OnSegment(a, b, d)) return true;
    if (o3 == 0 && OnSegment(c, d, a)) return true;
    if (o4 == 0 && OnSegment(c, d, b)) return true;
    return false;
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float SignedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    // Positive for counter-clockwise points: the square (0,0), (1,0), (1,1), (0,1) sums to 2 and
    // gives 1.
    for (size_t i = 0; i < pts.size(); ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
    return a * 0.5f;
}

std::vector<Vec2> CleanOutline(const std::vector<Vec2>& points) {
    std::vector<Vec2> p;
    for (Vec2 v : points)
        if (p.empty() || Vec2::Distance(p.back(), v) > kSamePoint) p.push_back(v);
    while (p.size() > 1 && Vec2::Distance(p.front(), p.back()) <= kSamePoint) p.pop_back();
    bool changed = true;
    // Removing a point gives its neighbours a new angle, so the scan starts over after each
    // removal. Points all in one line shrink to two, which callers must treat as no polygon.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t prev = (i + p.size() - 1) % p.size(), next = (i + 1) % p.size();
            if (Collinear(p[prev], p[i], p[next])) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    // IsConvex and the ear test read a left turn as convex, so they depend on this order.
    if (p.size() >= 3 && SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

// Looks at turns alone: a star that crosses itself can pass, so the outline must already be known
// to be simple. Points in line make it fail, hence CleanOutline first.
bool IsConvex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) <= 0) return false;
    return true;
}

bool WithinExtent(const std::vector<Vec2>& points) {
    for (const Vec2& v : points)
        if (std::fabs(v.x) > kMaxShapeExtent || std::fabs(v.y) > kMaxShapeExtent) return false;
    return true;
}

bool CheckOutline(const std::vector<Vec2>& points, std::string* error) {
    auto fail = [&](const std::string& e) {
        if (error) *error = e;
        return false;
    };
    // Must come before the extent test, whose comparisons a NaN would pass. The size limit in turn
    // comes before the pairwise edge test, which is the costly part.
    if (!Finite(points)) return fail("polygon points must be finite numbers");
    if (points.size() > kMaxShapePoints)
        return fail("a polygon has at most " + std::to_string(kMaxShapePoints) + " points");
    if (!WithinExtent(points))
        return fail("polygon points lie within " + std::to_string(static_cast<int>(kMaxShapeExtent)) +
                    " units of the object");
    // The edge numbers in the error below count the cleaned points, which can differ from those
    // the caller gave.
    std::vector<Vec2> p = CleanOutline(points);
    if (p.size() < 3) return fail("a polygon needs at least 3 points that are not in one line");
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return fail("polygon edges " + std::to_string(i) + " and " + std::to_string(j) + " cross");
        }
    if (std::fabs(SignedArea(p)) < 1e-6f) return fail("the polygon has no area");
    return true;
}

// Unlike an outline, a line may cross itself or run straight.
bool CheckPolyline(const std::vector<Vec2>& points, std::string* error) {
    if (!Finite(points)) {
        if (error) *error = "edge points must be finite numbers";
        return false;
    }
    if (points.size() > kMaxShapePoints || !WithinExtent(points)) {
        if (error)
            *error = "an edge has at most " + std::to_string(kMaxShapePoints) + " points, within " +
                     std::to_string(static_cast<int>(kMaxShapeExtent)) + " units of the object";
        return false;
    }
    int distinct = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (i == 0 || Vec2::Distance(points[i], points[i - 1]) > kSamePoint) ++distinct;
    if (distinct < 2) {
        if (error) *error = "an edge needs at least 2 distinct points";
        return false;
    }
    return true;
}

bool Decompose(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& pieces, std::string* error) {
    // Cleared before the check, so a refused outline leaves no old pieces behind.
    pieces.clear();
    if (!CheckOutline(points, error)) return false;
    std::vector<Vec2> p = CleanOutline(points);
    int n = static_cast<int>(p.size());
    if (IsConvex(p)) {
        if (n <= kMaxPolygonVertices) {
            pieces.push_back(p);
            return true;
        }
        // Fan of convex pieces around the first point; neighbours share an edge.
        for (int start = 1; start < n - 1;) {
            // The shared first point takes one place, leaving seven for the run from start to end.
            // Ten points give p0 to p7, then p0, p7, p8, p9.
            int end = std::min(start + kMaxPolygonVertices - 2, n - 1);
            std::vector<Vec2> piece{p[0]};
            for (int i = start; i <= end; ++i) piece.push_back(p[static_cast<size_t>(i)]);
            pieces.push_back(std::move(piece));
            start = end;
        }
        return true;
    }
    // Ear clipping: a simple polygon always has an ear to cut.
    std::vector<int> idx(static_cast<size_t>(n));
    // Indices of the corners not yet cut off, still in counter-clockwise order.
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
    while (idx.size() > 3) {
        bool cut = false;
        size_t m = idx.size();
        for (size_t k = 0; k < m; ++k) {
            Vec2 a = p[static_cast<size_t>(idx[(k + m - 1) % m])], b = p[static_cast<size_t>(idx[k])],
                 c = p[static_cast<size_t>(idx[(k + 1) % m])];
            float cr = Cross(a, b, c);
            if (std::fabs(cr) <= 1e-9f) {  // a point left in line by earlier cuts
                // Dropped without a piece, since its triangle would have no area.
                idx.erase(idx.begin() + static_cast<long>(k));
                cut = true;
                break;
            }
            // A right turn is a dent in the outline, and its triangle would lie outside.
            if (cr < 0) continue;
            bool empty = true;
            for (size_t q = 0; q < m && empty; ++q) {
                if (q == k || q == (k + 1) % m || q == (k + m - 1) % m) continue;
                Vec2 v = p[static_cast<size_t>(idx[q])];
                // A corner at the same place as a, b or c would count as inside through the border
                // rule and block the cut.
                if (v == a || v == b || v == c) continue;
                if (InTriangle(v, a, b, c)) empty = false;
            }
            if (!empty) continue;
            // In (0,0), (4,0), (1,1), (0,4) the corner (0,0) fails because (1,1) lies in its
            // triangle. The corner (4,0) is free, so (0,0), (4,0), (1,1) is cut and the other
            // three points remain.
            pieces.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(k));
            cut = true;
            break;
        }
        // Rounding can hide every ear. Giving up here prevents an endless loop, and the pieces so
        // far are thrown away so that no half polygon is used.
        if (!cut) {
            if (error) *error = "the polygon could not be split into convex pieces";
            pieces.clear();
            return false;
        }
    }
    std::vector<Vec2> last;
    for (int i : idx) last.push_back(p[static_cast<size_t>(i)]);
    // Earlier cuts can leave three points in line; such a remainder is skipped and the split still
    // succeeds.
    if (std::fabs(SignedArea(last)) > 1e-9f) pieces.push_back(std::move(last));
    return true;
}

}  // namespace shapes

void FieldCodec<Outline2D>::Read(const nlohmann::json& j, Outline2D& v, LoadContext& c) {
    std::vector<Vec2> pts;
    FieldCodec<std::vector<Vec2>>::Read(j, pts, c);
    std::string err;
    // The same check Decompose makes, so a bad outline is reported at load, not when its shapes
    // are built.
    if (!shapes::CheckOutline(pts, &err)) c.Fail(err);
    v.points = std::move(pts);
}

void FieldCodec<Polyline2D>::Read(const nlohmann::json& j, Polyline2D& v, LoadContext& c) {
    std::vector<Vec2> pts;
    FieldCodec<std::vector<Vec2>>::Read(j, pts, c);
    std::string err;
    if (!shapes::CheckPolyline(pts, &err)) c.Fail(err);
    v.points = std::move(pts);
}

}  // namespace pk
