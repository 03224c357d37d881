#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ShapePaths.hpp"

namespace pk {

// A simple polygon (points in the object's space, moved by offset). Convex outlines of up to
// eight points are one shape; bigger or concave ones are split into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return outline_.points; }
    // Refuses (with an error in the log) an outline that is not a simple polygon.
    bool SetPoints(std::vector<Vec2> points);
    // The convex pieces the outline is built from.
    const std::vector<std::vector<Vec2>>& pieces();

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

protected:
    void BuildShapes(const Affine& toBody, ShapeSink& out) override;

private:
    Outline2D outline_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    std::vector<std::vector<Vec2>> pieces_;
    std::vector<Vec2> piecesOf_;  // the outline pieces_ were made from
};

}  // namespace pk
