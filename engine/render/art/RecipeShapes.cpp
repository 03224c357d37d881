/*
 * Reads the part of a layer that depends on its shape: the keys it may have, their ranges and the
 * geometry stored in the ArtLayer. ReadShape picks a branch by the shape name, and each branch
 * refuses unknown keys before it reads a value, so a misspelt key is reported ahead of a missing
 * one. The returned centre becomes the default origin for scaling and rotating the layer.
 */
#include <stdexcept>

#include "engine/render/art/RecipeParser.hpp"
#include "engine/render/art/RecipeReader.hpp"

namespace pk::art {

// The last line needs no return because Fail always throws.
LineCap ReadCap(const LayerReader& lr) {
    if (!lr.Has("cap")) return LineCap::Round;
    std::string c = lr.Text("cap");
    if (c == "round") return LineCap::Round;
    if (c == "butt") return LineCap::Butt;
    if (c == "square") return LineCap::Square;
    lr.Fail("cap", "must be round, butt or square, not '" + c + "'");
}

Vec2 ReadShape(const LayerReader& lr, ArtLayer& L) {
    static const char* kCommon[] = {"shape",  "fill",  "outline", "opacity", "rotate",
                                    "origin", "scale", "offset",  "repeat",  "blend"};
    std::string shape = lr.Text("shape");
    // Accepts the shape's own keys plus the common ones. The same word can differ by shape:
    // "points" is a list of positions for a polygon or line, but a whole number for a star.
    auto allow = [&](std::initializer_list<const char*> own) {
        for (auto it = lr.Object().begin(); it != lr.Object().end(); ++it) {
            const std::string& k = it.key();
            bool ok = std::any_of(std::begin(kCommon), std::end(kCommon), [&](const char* a) { return k == a; }) ||
                      std::any_of(own.begin(), own.end(), [&](const char* a) { return k == a; });
            if (!ok) lr.Fail(k, "unknown key for a " + shape);
        }
    };
    // Gives the middle of the bounding box, not the average of the points: (0, 0), (10, 0), (10,
    // 4) gives (5, 2). It reads pts[0], so the list must not be empty; the minimum counts of 3 and
    // 2 ensure that for polygons and lines.
    auto bounds = [](const std::vector<Vec2>& pts) {
        Vec2 lo = pts[0], hi = pts[0];
        for (Vec2 p : pts) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return (lo + hi) * 0.5f;
    };
    if (shape == "rect") {
        allow({"x", "y", "w", "h", "radius"});
        L.shape = ArtShape::Rect;
        L.x = lr.Num("x");
        L.y = lr.Num("y");
        L.w = lr.NonNegative("w", 0);
        L.h = lr.NonNegative("h", 0);
        // NonNegative lets a missing key pass as 0, so presence is checked apart: a written 0 is
        // allowed, an absent key is not. If both are absent, "w" is named.
        if (!lr.Has("w") || !lr.Has("h")) lr.Fail(lr.Has("w") ? "h" : "w", "missing");
        L.radius = lr.NonNegative("radius", 0);
        return {L.x + L.w * 0.5f, L.y + L.h * 0.5f};
    }
    if (shape == "circle" || shape == "ring") {
        bool ring = shape == "ring";
        if (ring)
            allow({"cx", "cy", "r", "inner"});
        else
            allow({"cx", "cy", "r"});
        L.shape = ring ? ArtShape::Ring : ArtShape::Circle;
        L.cx = lr.Num("cx");
        L.cy = lr.Num("cy");
        L.r = lr.Positive("r");
        if (ring) {
            L.inner = lr.NonNegative("inner", 0);
            if (!lr.Has("inner")) lr.Fail("inner", "missing");
            // Equal radii would leave no ring to paint, so with r 10 an inner of 10 fails and 9.5
            // passes. An inner of 0 is allowed.
            if (L.inner >= L.r) lr.Fail("inner", "must be smaller than r");
        }
        return {L.cx, L.cy};
    }
    if (shape == "ellipse") {
        allow({"cx", "cy", "rx", "ry"});
        L.shape = ArtShape::Ellipse;
        L.cx = lr.Num("cx");
        L.cy = lr.Num("cy");
        L.rx = lr.Positive("rx");
        L.ry = lr.Positive("ry");
        return {L.cx, L.cy};
    }
    if (shape == "polygon") {
        allow({"points"});
        L.shape = ArtShape::Polygon;
        L.pts = lr.Points("points", 3);
        return bounds(L.pts);
    }
    if (shape == "star") {
        allow({"cx", "cy", "r", "inner", "points"});
        L.shape = ArtShape::Star;
        L.cx = lr.Num("cx");
        L.cy = lr.Num("cy");
        L.r = lr.Positive("r");
        // Unlike a ring's, this must be above 0, and it is not compared with r.
        L.inner = lr.Positive("inner");
        L.points = lr.Int("points", 2, 100);
        return {L.cx, L.cy};
    }
    if (shape == "line") {
        allow({"points", "width", "cap"});
        L.shape = ArtShape::Line;
        L.pts = lr.Points("points", 2);
        L.width = lr.Positive("width");
        L.cap = ReadCap(lr);
        return bounds(L.pts);
    }
    if (shape == "arc") {
        allow({"cx", "cy", "r", "start", "end", "width", "cap"});
        L.shape = ArtShape::Arc;
        L.cx = lr.Num("cx");
        L.cy = lr.Num("cy");
        L.r = lr.Positive("r");
        L.start = lr.Num("start");
        L.end = lr.Num("end");
        // Only equality is refused; a start greater than the end is accepted.
        if (L.start == L.end) lr.Fail("end", "must differ from start");
        L.width = lr.Positive("width");
        L.cap = ReadCap(lr);
        return {L.cx, L.cy};
    }
    if (shape == "path") {
        allow({"d", "rule"});
        L.shape = ArtShape::Path;
        try {
            L.path = ParsePathText(lr.Text("d"));
        } catch (const std::invalid_argument& e) {
            // Turns the path parser's exception into an ArtError that names the file, the sprite
            // and this key.
            lr.Fail("d", std::string("bad path: ") + e.what());
        }
        if (lr.Has("rule")) {
            std::string rule = lr.Text("rule");
            // "nonzero" assigns nothing and so relies on the rule ArtLayer starts with, just as an
            // absent key does.
            if (rule == "evenodd")
                L.rule = FillRule::EvenOdd;
            else if (rule != "nonzero")
                lr.Fail("rule", "must be nonzero or evenodd, not '" + rule + "'");
        }
        std::vector<Vec2> pts;
        for (const PathCommand& c : L.path) {
            // The number of points each command carries; control points count too. The centre is
            // therefore that of the control points' box: a quad from (0, 0) through (10, 20) to
            // (20, 0) gives (10, 10), although the curve itself rises only to y = 10.
            int n = c.kind == PathCommand::Kind::Cubic   ? 3
                    : c.kind == PathCommand::Kind::Quad  ? 2
                    : c.kind == PathCommand::Kind::Close ? 0
                                                         : 1;
            for (int i = 0; i < n; ++i) pts.push_back(c.p[i]);
        }
        return bounds(pts);
    }
    if (shape == "sprite") {
        allow({"ref"});
        L.shape = ArtShape::Sprite;
        L.ref = lr.Text("ref");
        size_t slash = L.ref.find('/');
        // Accepts "name" or "group/name". Only the first slash splits, so "a/b/c" fails because
        // "b/c" is not a valid name, and "/b" fails on its empty group.
        bool ok = slash == std::string::npos ? ValidName(L.ref)
                                             : ValidName(L.ref.substr(0, slash)) && ValidName(L.ref.substr(slash + 1));
        if (!ok) lr.Fail("ref", "bad sprite name '" + L.ref + "'");
        // A placeholder that ReadLayer does not use for sprites; Expand takes the middle of the
        // target instead.
        return {};
    }
    lr.Fail("shape", "unknown shape '" + shape + "'");
}

}  // namespace pk::art
