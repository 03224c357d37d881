#include "game/objects/NewMovingPlatform.hpp"

#include "engine/core/Log.hpp"

namespace pk {

PK_REGISTER_COMPONENT(NewMovingPlatform, [](TypeBuilder<NewMovingPlatform>& t) {
    CircuitFields(t).InheritRules<MovingPlatform>().Check([](const NewMovingPlatform& p, LinkProblems& out) {
        if (p.points.size() == 1) out.Add("points", "needs at least two points");
    });
});

void NewMovingPlatform::Start() {
    if (!linked_) return;
    if (points.size() < 2 || !points[0] || !points[1]) {
        Log::Error("NewMovingPlatform on '" + name() + "': needs at least two points");
        linked_ = false;
        return;
    }
    platform->transform()->SetPosition(points[0]->transform()->position());
    currentPoint = points[1];
}

}  // namespace pk
