/*
 * Moves a pooled arrow and ends its flight at the first collision. Each physics step sets the
 * velocity again, and the collision handler deals with the player before handing the object back.
 * PooledItem's givenBack state is what tells a first hit from a later one.
 */
#include "game/objects/Arrow.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/HurtPlayerOnContact.hpp"
#include "game/level/PlayerController.hpp"
#include "game/objects/PooledItem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Arrow, [](TypeBuilder<Arrow>& t) {
    t.Field("speed", &Arrow::speed)
        .Field("rotationSpeed", &Arrow::rotationSpeed)
        .Field("damageToGive", &Arrow::damageToGive)
        .Field("bloodEffect", &Arrow::bloodEffect)
        .Field("direction", &Arrow::direction)
        .RequireComponent<Rigidbody2D>("no Rigidbody2D on its object to fly with")
        .RequireComponent<PooledItem>("no PooledItem on its object to go back to the pool with")
        .Check([](const Arrow& a, LinkProblems& out) {
            // Reports a mistyped prefab name when the component is checked, rather than at the
            // first hit; an empty name is allowed.
            if (!a.bloodEffect.empty() && !a.engine().scenes().HasPrefab(a.bloodEffect))
                out.Add("bloodEffect", "no prefab named \"" + a.bloodEffect + "\"");
        });
});

void Arrow::FixedUpdate() {
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) return;
    // Only the axis of flight is overwritten: Left at speed 30 sets x to -30 and leaves y as
    // physics has it.
    Vec2 v = body->velocity();
    switch (direction) {
        case Direction::Left:
            v.x = -speed;
            break;
        case Direction::Right:
            v.x = speed;
            break;
        case Direction::Up:
            v.y = speed;
            break;
        case Direction::Down:
            v.y = -speed;
            break;
    }
    body->SetVelocity(v);
    body->SetAngularVelocity(rotationSpeed);
}

void Arrow::OnCollisionEnter2D(const Collision2D& c) {
    // Two things met in one step are two collisions: only the first sends it back, and only
    // that one hurts.
    auto* pooled = GetComponent<PooledItem>();
    if (!pooled || pooled->givenBack()) return;
    GameObject* other = c.gameObject;
    if (other && other->CompareTag("Player")) {
        Vec2 at = transform()->position();
        HurtPlayerOnContact::HitPlayer(other, at, static_cast<float>(damageToGive));
        // True when the player is lower than the arrow at the moment of the hit.
        if (auto* pc = other->GetComponent<PlayerController>())
            pc->knockFromUp = other->transform()->position().y < at.y;
        if (!bloodEffect.empty())
            if (GameObject* fx = engine().Instantiate(bloodEffect, at, transform()->rotation()))
                engine().Destroy(fx, 1.5f);
    }
    // Reached for whatever was hit, player or not, and last, because the code above still uses the
    // arrow's position and rotation.
    pooled->GiveBack();
}

}  // namespace pk
