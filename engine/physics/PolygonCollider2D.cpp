/*
 * Keeps an outline in the object's space and turns it into Box2D polygons. An outline enters
 * through SetPoints or the reflected field; pieces() splits it on demand, and BuildShapes makes a
 * shape from each piece that is big enough.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"
#include "engine/physics/internal/ShapeBuild.hpp"

namespace pk {

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    ReflectBase(t);
    t.Field("points", &PolygonCollider2D::outline_);
}

PK_REGISTER_COMPONENT(PolygonCollider2D, &PolygonCollider2D::Reflect);

bool PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    std::string err;
    if (!shapes::CheckOutline(points, &err)) {
        Log::Error("PolygonCollider2D on \"" + name() + "\": " + err);
        return false;
    }
    outline_.points = std::move(points);
    ShapeChanged();
    return true;
}

const std::vector<std::vector<Vec2>>& PolygonCollider2D::pieces() {
    // Compared by value, because the reflected field can change outline_ without passing through
    // SetPoints. A failed split leaves pieces_ empty, so the next call tries again.
    if (piecesOf_ != outline_.points || pieces_.empty()) {
        std::string err;
        if (!shapes::Decompose(outline_.points, pieces_, &err))
            Log::Error("PolygonCollider2D on \"" + name() + "\": " + err);
        piecesOf_ = outline_.points;
    }
    return pieces_;
}

void PolygonCollider2D::BuildShapes(const Affine& toBody, ShapeSink& out) {
    Vec2 o = offset();
    for (const auto& piece : pieces()) {
        std::vector<b2Vec2> pts;
        pts.reserve(piece.size());
        // The offset is added first, so toBody scales and turns it too.
        for (Vec2 p : piece) pts.push_back(ToB2(toBody.Apply(p + o)));
        b2PolygonShape shape;
        if (shapes::MakePolygon(pts, shape))
            out.Add(shape);
        else
            shapes::WarnTooSmall("PolygonCollider2D", name());
    }
}

}  // namespace pk
