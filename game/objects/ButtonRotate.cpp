/*
 * Turns two parts from a plate's state: the trigger handlers only play the plate's feedback and
 * set ressortdown, and Update passes the matching angles to the turner every frame.
 */
#include "game/objects/ButtonRotate.hpp"

#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ButtonRotate, [](TypeBuilder<ButtonRotate>& t) {
    PlateFields(t)
        .Field("target1", &ButtonRotate::target1)
        .Required()
        .Field("target2", &ButtonRotate::target2)
        .Required()
        .Field("start", &ButtonRotate::start)
        .Field("end", &ButtonRotate::end)
        .Field("time", &ButtonRotate::time);
});

void ButtonRotate::Update() {
    if (!target1 || !target2) return;  // one was destroyed
    // With start.z 0 and end.z 90, a pressed plate aims target1 at 90 and target2 at 180;
    // released, both go to 0.
    turner_.Drive(target1->transform(), ressortdown ? end.z : start.z, target2->transform(),
                  ressortdown ? 180.0f : start.z, time);
}

void ButtonRotate::OnTriggerEnter2D(Collider2D* other) {
    if (!motion::ObjectOf(other)) return;
    PlayPushed();
    ressortdown = true;
}

void ButtonRotate::OnTriggerExit2D(Collider2D* other) {
    if (!motion::ObjectOf(other)) return;
    PlayReleased();
    ressortdown = false;
}

}  // namespace pk
