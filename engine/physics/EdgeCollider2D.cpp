/*
 * Keeps a line of points and a rounding radius, and turns them into Box2D chain shapes. Reflection
 * and the setters write the same two fields, and a setter that stores a value calls ShapeChanged
 * to tell the base class. BuildShapes then reads the fields, moves the points into the body's
 * frame and passes two chains to the sink.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"
#include "engine/physics/internal/ShapeBuild.hpp"

namespace pk {

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    ReflectBase(t);
    t.Field("points", &EdgeCollider2D::line_);
    t.Field("edgeRadius", &EdgeCollider2D::edgeRadius_);
    t.Check([](const EdgeCollider2D& c, LinkProblems& out) {
        if (c.edgeRadius_ < 0 || c.edgeRadius_ > shapes::kMaxShapeExtent)
            out.Add("edgeRadius", "the rounding is from 0 to " +
                                      std::to_string(static_cast<int>(shapes::kMaxShapeExtent)) + " units");
    });
}

PK_REGISTER_COMPONENT(EdgeCollider2D, &EdgeCollider2D::Reflect);

bool EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    std::string err;
    // Checked before anything is stored, so a refused list leaves the old line in place.
    if (!shapes::CheckPolyline(points, &err)) {
        Log::Error("EdgeCollider2D on \"" + name() + "\": " + err);
        return false;
    }
    line_.points = std::move(points);
    ShapeChanged();
    return true;
}

void EdgeCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = r;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine& toBody, ShapeSink& out) {
    std::vector<b2Vec2> pts;
    for (Vec2 p : line_.points) pts.push_back(ToB2(toBody.Apply(p + offset())));
    if (!shapes::CleanChain(pts)) {
        shapes::WarnTooSmall("EdgeCollider2D", name());
        return;
    }
    // Box2D chains collide from one side only: one chain each way makes a two-sided line
    // that still slides smoothly over its inner points.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(pts.begin(), pts.end());
        size_t n = pts.size();
        // Chains need a neighbour point beyond each end, so the end segments are extended straight
        // by their own length: (-0.5, 0), (0.5, 0) gives (-1.5, 0) before and (1.5, 0) after.
        // Reading pts[1] needs the two points that CleanChain must leave.
        b2Vec2 before = pts[0] + (pts[0] - pts[1]);
        b2Vec2 after = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
        b2ChainShape chain;
        chain.CreateChain(pts.data(), static_cast<int>(n), before, after);
        // At zero the chain keeps Box2D's own small default radius.
        if (edgeRadius_ > 0) chain.m_radius = edgeRadius_ * shapes::MaxScale(toBody);
        out.Add(chain);
    }
}

}  // namespace pk
