/*
 * Describes a circle collider's saved radius and builds its Box2D circle. SetRadius only stores
 * and marks the change; BuildShapes applies offset and scale.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <cmath>

#include "engine/physics/internal/PhysicsInternal.hpp"
#include "engine/physics/internal/ShapeBuild.hpp"

namespace pk {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    ReflectBase(t);
    t.Field("radius", &CircleCollider2D::radius_);
    t.Check([](const CircleCollider2D& c, LinkProblems& out) {
        if (std::fabs(c.radius_) > shapes::kMaxShapeExtent)
            out.Add("radius", "a circle's radius is at most " +
                                  std::to_string(static_cast<int>(shapes::kMaxShapeExtent)) + " units");
    });
}

PK_REGISTER_COMPONENT(CircleCollider2D, &CircleCollider2D::Reflect);

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine& toBody, ShapeSink& out) {
    b2CircleShape circle;
    circle.m_p = ToB2(toBody.Apply(offset()));
    // A Box2D circle cannot become an ellipse, so one scale serves both axes: radius 0.5 at scale
    // 2 gives 1.
    circle.m_radius = radius_ * shapes::MaxScale(toBody);
    // Written as not-at-least so that a NaN radius is refused too; a plain less-than would let it
    // through.
    if (!(circle.m_radius >= b2_linearSlop) || !std::isfinite(circle.m_p.x) || !std::isfinite(circle.m_p.y)) {
        shapes::WarnTooSmall("CircleCollider2D", name());
        return;
    }
    out.Add(circle);
}

}  // namespace pk
