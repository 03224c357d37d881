/*
 * Start overrides the goal chosen by the inherited Awake, and the inherited FixedUpdate does the
 * travelling.
 */
#include "game/objects/NewMovingPlatform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(NewMovingPlatform, [](TypeBuilder<NewMovingPlatform>& t) {
    CircuitFields(t).InheritRules<MovingPlatform>().Check([](const NewMovingPlatform& p, LinkProblems& out) {
        // Start reads points[0] and points[1], so a single point is reported at load.
        if (p.points.size() == 1) out.Add("points", "needs at least two points");
    });
});

void NewMovingPlatform::Start() {
    if (!platform || points.size() < 2 || !points[0] || !points[1]) return;  // destroyed since the load
    platform->transform()->SetPosition(points[0]->transform()->position());
    currentPoint = points[1];
}

}  // namespace pk
