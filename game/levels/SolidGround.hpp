#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace pk {

class GameObject;

namespace levels {

// The solid colliders of a built scene in world space, worked out from the collider fields
// alone: the validator's objects never wake, so they have no physics bodies to ask.
class SolidGround {
public:
    struct Shape {
        const GameObject* owner = nullptr;
        std::vector<Vec2> outline;  // box or polygon, in order
        bool closed = true;         // false: an edge collider's open line
        Vec2 center;                // circle
        float radius = 0;
    };

    // Non-trigger colliders, enabled and on active objects, whose object is on one of layers.
    static SolidGround Collect(const std::vector<GameObject*>& objects, const std::vector<int>& layers);

    // The shape p lies inside, or null.
    const Shape* Containing(Vec2 p) const;
    // How far p falls straight down onto the first surface, when there is one within reach.
    std::optional<float> DropBelow(Vec2 p, float reach) const;

    const std::vector<Shape>& shapes() const { return shapes_; }

private:
    std::vector<Shape> shapes_;
};

}  // namespace levels
}  // namespace pk
