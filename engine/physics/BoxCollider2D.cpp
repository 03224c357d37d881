/*
 * Describes a box collider's saved fields and builds its Box2D polygon. The setters store a value
 * and call ShapeChanged; the polygon itself is made later, in BuildShapes.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/physics/internal/PhysicsInternal.hpp"
#include "engine/physics/internal/ShapeBuild.hpp"

namespace pk {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    ReflectBase(t);
    t.Field("size", &BoxCollider2D::size_);
    t.Field("edgeRadius", &BoxCollider2D::edgeRadius_);
    // The limits are tested on the reflected fields; SetSize and SetEdgeRadius store what they are
    // given.
    t.Check([](const BoxCollider2D& c, LinkProblems& out) {
        const std::string most = std::to_string(static_cast<int>(shapes::kMaxShapeExtent));
        if (!shapes::WithinExtent({c.size_})) out.Add("size", "a box is at most " + most + " units on a side");
        if (c.edgeRadius_ < 0 || c.edgeRadius_ > shapes::kMaxShapeExtent)
            out.Add("edgeRadius", "the rounding is from 0 to " + most + " units");
    });
}

PK_REGISTER_COMPONENT(BoxCollider2D, &BoxCollider2D::Reflect);

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = r;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine& toBody, ShapeSink& out) {
    // Corners run counter-clockwise in local space. Size (2, 1) with offset (1, 0) gives (0,
    // -0.5), (2, -0.5), (2, 0.5), (0, 0.5) before toBody is applied.
    Vec2 h = size_ * 0.5f, o = offset();
    const b2Vec2 corners[4] = {ToB2(toBody.Apply(o + Vec2{-h.x, -h.y})), ToB2(toBody.Apply(o + Vec2{h.x, -h.y})),
                               ToB2(toBody.Apply(o + Vec2{h.x, h.y})), ToB2(toBody.Apply(o + Vec2{-h.x, h.y}))};
    b2PolygonShape box;
    if (!shapes::MakePolygon(corners, 4, box)) {
        shapes::WarnTooSmall("BoxCollider2D", name());
        return;
    }
    // The corners already carry the body transform, but the radius is a plain length and must be
    // scaled by itself.
    if (edgeRadius_ > 0) box.m_radius = edgeRadius_ * shapes::MaxScale(toBody);
    out.Add(box);
}

}  // namespace pk
