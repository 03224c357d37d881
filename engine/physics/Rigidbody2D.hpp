#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class b2Body;

namespace pk {

class Collider2D;
class PhysicsWorld;

// A Box2D body that drives its object's transform. Colliders on the object and on children
// without a closer body move with it. Mass is what is set here, whatever the colliders' size;
// drag is Box2D's damping (v *= 1 / (1 + dt * drag) per step). Angles are degrees, angular
// velocity degrees per second. Without a PhysicsWorld the values are kept and do nothing.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose (the transform catches up after the step). Setting moves it at once.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;
    void SetRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Force in the body's own axes.
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves there during the next step: kinematic bodies by velocity (pushing what they
    // carry), others by teleport. The last call before the step wins.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    // Any of this body's colliders touches the collider (triggers count), as of the last step.
    bool IsTouching(const Collider2D* collider) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }
    bool hasBody() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    void ApplyMass();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    int rec_ = -1;  // its entry in the world's body list
    bool moveListed_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec2 movePosition_{};
    float moveRotation_ = 0;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    Vec2 velocity_{};            // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, kept while there is no body
};

}  // namespace pk
