#include "game/objects/CaunoiRotate.hpp"

#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CaunoiRotate, [](TypeBuilder<CaunoiRotate>& t) {
    FlagPlateFields(t)
        .Field("target1", &CaunoiRotate::target1)
        .Required()
        .Field("target2", &CaunoiRotate::target2)
        .Required()
        .Field("start", &CaunoiRotate::start)
        .Field("end", &CaunoiRotate::end)
        .Field("time", &CaunoiRotate::time);
});

void CaunoiRotate::Start() {
    linked_ = motion::RequireLinks(*this, {{"target1", static_cast<bool>(target1)},
                                           {"target2", static_cast<bool>(target2)}});
}

void CaunoiRotate::FixedUpdate() {
    if (!linked_ || !target1 || !target2) return;
    turner_.Drive(target1->transform(), ressortdown ? end.z : start.z, target2->transform(),
                  ressortdown ? 180.0f : start.z, time);
}

}  // namespace pk
