/*
 * A collision with an object tagged Player writes gravityScaleValue into the Rigidbody2D on the
 * same object; it is not set back afterwards, so a second landing just writes the same value
 * again.
 */
#include "game/objects/PlatformFallDown.hpp"

#include "engine/physics/Rigidbody2D.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PlatformFallDown, [](TypeBuilder<PlatformFallDown>& t) {
    t.Field("gravityScaleValue", &PlatformFallDown::gravityScaleValue)
        .RequireComponent<Rigidbody2D>("no Rigidbody2D on its object to let fall");
});

void PlatformFallDown::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetGravityScale(gravityScaleValue);
}

}  // namespace pk
