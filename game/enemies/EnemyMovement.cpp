#include "game/enemies/EnemyMovement.hpp"

#include "engine/physics/Rigidbody2D.hpp"

namespace pk {

PK_REGISTER_COMPONENT(EnemyMovement, [](TypeBuilder<EnemyMovement>& t) {
    t.Field("rb", &EnemyMovement::rb)
        .Field("moveSpeed", &EnemyMovement::moveSpeed)
        .Field("point1", &EnemyMovement::point1)
        .Required()
        .Field("point2", &EnemyMovement::point2)
        .Required()
        .RequireComponent<Rigidbody2D>("no Rigidbody2D on its object to roll");
});

void EnemyMovement::Awake() {
    if (!rb) rb = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
}

void EnemyMovement::Start() { speed = moveSpeed; }

void EnemyMovement::FixedUpdate() {
    Rigidbody2D* body = rb.Get();
    if (!body || !point1 || !point2) return;  // a point destroyed during play
    float x = transform()->position().x;
    if (x < point1->transform()->position().x) speed = -moveSpeed;
    if (x > point2->transform()->position().x) speed = moveSpeed;
    // Turning by speed degrees a second: the body spins so, and the ground's friction rolls it.
    body->SetAngularVelocity(static_cast<float>(speed));
}

}  // namespace pk
