/*
 * Destroys the stone's own object when a collision begins with something tagged "Dangers"; other
 * contacts leave it as it is.
 */
#include "game/objects/StoneFly.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace pk {

PK_REGISTER_COMPONENT(StoneFly, nullptr);

void StoneFly::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject && c.gameObject->CompareTag("Dangers")) engine().Destroy(gameObject());
}

}  // namespace pk
