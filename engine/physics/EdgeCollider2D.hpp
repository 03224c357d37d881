#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ShapePaths.hpp"

namespace pk {

// An open line through points (object space, moved by offset) that collides from both
// sides, smoothly across its joints. It has no area, so it adds no mass.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return line_.points; }
    // Refuses (with an error in the log) fewer than two distinct points.
    bool SetPoints(std::vector<Vec2> points);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

protected:
    void BuildShapes(const Affine& toBody, ShapeSink& out) override;

private:
    Polyline2D line_{{{-0.5f, 0}, {0.5f, 0}}};
    float edgeRadius_ = 0;
};

}  // namespace pk
