/*
 * Awake picks the first goal from pointSelection, and each physics step moves the platform toward
 * currentPoint. On arrival the index advances and currentPoint is replaced, so the two must be
 * kept in step.
 */
#include "game/objects/MovingPlatform.hpp"

#include <string>

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MovingPlatform, [](TypeBuilder<MovingPlatform>& t) {
    CircuitFields(t).Require("platform").Require("points").Check([](const MovingPlatform& p, LinkProblems& out) {
        if (!p.points.empty() && (p.pointSelection < 0 || p.pointSelection >= static_cast<int>(p.points.size())))
            out.Add("pointSelection", std::to_string(p.pointSelection) + " is outside its " +
                                          std::to_string(p.points.size()) + " points");
    });
});

void MovingPlatform::Awake() {
    // The load saw pointSelection within the points; an object added by code may not have.
    if (pointSelection >= 0 && pointSelection < static_cast<int>(points.size())) currentPoint = points[pointSelection];
}

void MovingPlatform::FixedUpdate() {
    // A destroyed currentPoint halts the platform, because the index advances only on arrival.
    if (!platform || !currentPoint) return;  // destroyed, or never set up
    if (!motion::StepToward(platform->transform(), currentPoint->transform()->position(),
                            moveSpeed * Time::deltaTime()))
        return;
    pointSelection += 1;
    // With three points the index runs 0, 1, 2, and the next increment to 3 wraps to 0.
    if (pointSelection == static_cast<int>(points.size())) pointSelection = 0;
    currentPoint = points[pointSelection];
}

}  // namespace pk
