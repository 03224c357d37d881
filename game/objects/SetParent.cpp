/*
 * Makes a touching rider a child of this platform and frees it on leaving, so the transform
 * hierarchy does the carrying.
 */
#include "game/objects/SetParent.hpp"

#include "engine/physics/Collider2D.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SetParent, nullptr);

bool SetParent::IsRider(const GameObject* go) { return go && (go->CompareTag("Player") || go->CompareTag("Box")); }

namespace {
GameObject* RiderOf(const Collision2D& c) { return c.collider ? c.collider->gameObject() : nullptr; }
}  // namespace

void SetParent::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* rider = RiderOf(c);
    // The tag is read from the collision's gameObject, but the object reparented is the one that
    // owns the collider, so both must be present.
    if (!SetParent::IsRider(c.gameObject) || !rider) return;
    rider->transform()->SetParent(transform(), true);
}

void SetParent::OnCollisionExit2D(const Collision2D& c) {
    GameObject* rider = RiderOf(c);
    if (!SetParent::IsRider(c.gameObject) || !rider) return;
    // A rider switched off (the player dying) stays where it is.
    if (rider->activeInHierarchy()) rider->transform()->SetParent(nullptr, true);
}

}  // namespace pk
