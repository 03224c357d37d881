/*
 * Launches the object's direct children once, from a routine begun in Start.
 */
#include "game/objects/BackSpikes.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace pk {

PK_REGISTER_COMPONENT(BackSpikes, [](TypeBuilder<BackSpikes>& t) { t.Field("isNotDelay", &BackSpikes::isNotDelay); });

void BackSpikes::Start() { StartRoutine(Launch()); }

Routine BackSpikes::Launch() {
    co_await WaitSeconds(isNotDelay ? 0.0f : kDelay);
    // Children without a body are passed over. An impulse is divided by mass, so a heavier spike
    // leaves more slowly.
    for (Transform* child : transform()->children())
        if (auto* body = child->gameObject()->GetComponent<Rigidbody2D>())
            body->AddForce(child->up() * kImpulse, ForceMode2D::Impulse);
}

}  // namespace pk
