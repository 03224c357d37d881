#pragma once
#include "engine/physics/Collider2D.hpp"

namespace pk {

// A circle around offset; under uneven scale its radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildShapes(const Affine& toBody, ShapeSink& out) override;

private:
    float radius_ = 0.5f;
};

}  // namespace pk
