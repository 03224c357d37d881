#include "game/objects/MovingPlatform.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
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
    bool allPoints = !points.empty() && std::all_of(points.begin(), points.end(), [](auto& p) { return bool(p); });
    linked_ = motion::RequireLinks(*this, {{"platform", static_cast<bool>(platform)}, {"points", allPoints}});
    if (!linked_) return;
    if (pointSelection < 0 || pointSelection >= static_cast<int>(points.size())) {
        Log::Error(std::string(typeName()) + " on '" + name() + "': pointSelection " + std::to_string(pointSelection) +
                   " is outside its " + std::to_string(points.size()) + " points");
        linked_ = false;
        return;
    }
    currentPoint = points[pointSelection];
}

void MovingPlatform::FixedUpdate() {
    if (!linked_ || !platform || !currentPoint) return;
    if (!motion::StepToward(platform->transform(), currentPoint->transform()->position(),
                            moveSpeed * Time::deltaTime()))
        return;
    pointSelection += 1;
    if (pointSelection == static_cast<int>(points.size())) pointSelection = 0;
    currentPoint = points[pointSelection];
}

}  // namespace pk
