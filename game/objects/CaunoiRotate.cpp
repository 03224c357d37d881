/*
 * Turns two parts by the plate's inherited ressortdown, which this class only reads.
 */
#include "game/objects/CaunoiRotate.hpp"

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

void CaunoiRotate::FixedUpdate() {
    if (!target1 || !target2) return;  // one was destroyed
    // Pressed, target2 goes to a fixed 180 whatever end.z is; with start.z 30, release brings both
    // parts back to 30.
    turner_.Drive(target1->transform(), ressortdown ? end.z : start.z, target2->transform(),
                  ressortdown ? 180.0f : start.z, time);
}

}  // namespace pk
