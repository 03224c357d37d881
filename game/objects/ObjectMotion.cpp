/*
 * Stateless helpers for moving objects, reading turns and classifying what touches a trigger.
 */
#include "game/objects/ObjectMotion.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"

namespace pk::motion {

bool StepToward(Transform* t, Vec2 goal, float maxDelta) {
    Vec2 from = t->position();
    // Also holds when already on the goal, so a resting object reports arrival on each call.
    if (Vec2::Distance(from, goal) <= maxDelta) {
        t->SetPosition(goal);
        return true;
    }
    t->SetPosition(Vec2::MoveTowards(from, goal, maxDelta));
    return false;
}

void CarryAndTurn(Transform* target, Vec2 pos1, Vec2 pos2, Transform* rotate, float speed, bool pressed, float step) {
    bool arrived = StepToward(target, pressed ? pos1 : pos2, speed * step);
    // The turn is in degrees per call, not scaled by step: speed 2 with step 0.02 moves 0.04 units
    // but turns 2 degrees.
    if (rotate && !arrived) rotate->SetLocalRotation(rotate->localRotation() + (pressed ? -speed : speed));
}

float QuaternionZ(float degrees) {
    float a = math::DeltaAngle(0.0f, degrees);  // (-180, 180]
    // 90 gives about 0.707; 270 wraps to -90 and gives about -0.707.
    return std::sin(a * 0.5f * kDeg2Rad);
}

GameObject* ObjectOf(Collider2D* other) { return other ? other->gameObject() : nullptr; }

bool IsWeighty(const GameObject* go) {
    return go && (go->CompareTag("Player") || go->CompareTag("Rocks") || go->CompareTag("Box"));
}

}  // namespace pk::motion
