/*
 * Looks up the block's body once in Start, then switches it to Dynamic when the player collides
 * with it, so the physics simulation starts moving it.
 */
#include "game/objects/Tess.hpp"

#include "engine/physics/Rigidbody2D.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Tess, [](TypeBuilder<Tess>& t) {
    t.RequireComponent<Rigidbody2D>("no Rigidbody2D on its object to drop");
});

void Tess::Start() { body_ = GetComponent<Rigidbody2D>(); }

void Tess::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player") || !body_) return;
    body_->SetBodyType(RigidbodyType2D::Dynamic);
}

}  // namespace pk
