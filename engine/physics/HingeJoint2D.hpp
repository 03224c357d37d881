#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

class b2RevoluteJoint;

namespace pk {

class PhysicsWorld;
class Rigidbody2D;

// Pins this object's Rigidbody2D to the connected body (or to the world when there is none)
// at a shared point; it turns freely, or under a motor, within optional limits. anchor is in
// this object's local space; connectedAnchor in the connected body's (world space without
// one), and is worked out from anchor when autoConfigureConnectedAnchor is on. Angles are
// this body's turn relative to the connected one since the joint was made, in degrees; a
// positive motor speed turns it counter-clockwise. Disabling destroys the Box2D joint;
// enabling makes it again. When the connected body goes away the joint ends until it is
// given a new one or re-enabled.
class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float torque);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    bool connected() const { return joint_ != nullptr; }
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<HingeJoint2D>& t);

private:
    friend class PhysicsWorld;
    // Makes the Box2D joint when both bodies exist; false while waiting for them.
    bool TryCreate();
    void DestroyJoint();
    void Recreate();

    PhysicsWorld* world_ = nullptr;
    b2RevoluteJoint* joint_ = nullptr;
    bool registered_ = false;
    bool broken_ = false;        // its connected body went away
    bool madeWithBody_ = false;  // the live joint has a connected body
    bool warnedNoBody_ = false;

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
};

}  // namespace pk
