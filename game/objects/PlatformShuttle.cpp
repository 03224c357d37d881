/*
 * Moves a platform one capped step toward the end chosen by the pressed state, and does nothing
 * while a link is missing.
 */
#include "game/objects/PlatformShuttle.hpp"

#include "game/objects/ObjectMotion.hpp"

namespace pk {

void PlatformShuttle::Shuttle(bool pressed, float dt) {
    if (!ShuttleLinked()) return;
    Vec2 goal = (pressed ? EndPoint : StartPoint)->transform()->position();
    motion::StepToward(platform->transform(), goal, moveSpeed * dt);
}

}  // namespace pk
