/*
 * Feeds one pressed flag to both a platform and a laser each frame, so the two switch together.
 */
#include "game/objects/PushButton05.hpp"

#include "engine/core/Time.hpp"
#include "game/objects/ObjectMotion.hpp"
#include "game/objects/PlateLaser.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushButton05, [](TypeBuilder<PushButton05>& t) {
    ShuttleFields(PlateFields(t)).Field("Laser", &PushButton05::Laser);
});

bool PushButton05::Accepts(Collider2D* other) const { return motion::IsWeighty(motion::ObjectOf(other)); }

void PushButton05::Update() {
    Shuttle(ressortdown, Time::deltaTime());
    // Set every frame, not on change, so no previous state has to be stored.
    if (Laser) motion::SwitchPlateLaser(Laser.Get(), ressortdown);
}

}  // namespace pk
