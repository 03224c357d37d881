#pragma once
#include <vector>

#include "engine/core/Bounds.hpp"
#include "engine/core/Math.hpp"

namespace pk {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

// One point of a contact, as the receiving side sees it: the normal points from the other
// collider toward ours; a negative separation is penetration.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
    float normalImpulse = 0;
};

// What a collision callback receives. "collider" and "rigidbody" are the other side's,
// "otherCollider" and "otherRigidbody" ours; gameObject and transform are the other side's
// body object when it has one, else its collider's object.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;
    // The other side's velocity minus ours.
    Vec2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the distance asked for
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's object when there is one
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace pk
