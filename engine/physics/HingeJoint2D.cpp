/*
 * Wraps a Box2D revolute joint whose life is shorter than the component's. Enabling registers with
 * the PhysicsWorld, and TryCreate builds the joint once the bodies it needs exist. Settings that
 * Box2D fixes at creation go through Recreate, while motor and limit settings are stored and also
 * passed to a live joint. Degrees are kept in the fields and turned into radians at the Box2D
 * calls.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/internal/ContactTracker.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

void HingeJoint2D::Reflect(TypeBuilder<HingeJoint2D>& t) {
    t.Field("connectedBody", &HingeJoint2D::connectedBody_);
    t.Field("anchor", &HingeJoint2D::anchor_);
    t.Field("connectedAnchor", &HingeJoint2D::connectedAnchor_);
    t.Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor_);
    t.Field("enableCollision", &HingeJoint2D::enableCollision_);
    t.Field("useMotor", &HingeJoint2D::useMotor_);
    t.Field("motorSpeed", &HingeJoint2D::motorSpeed_);
    t.Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);
    t.Field("useLimits", &HingeJoint2D::useLimits_);
    t.Field("lowerAngle", &HingeJoint2D::lowerAngle_);
    t.Field("upperAngle", &HingeJoint2D::upperAngle_);
}

PK_REGISTER_COMPONENT(HingeJoint2D, &HingeJoint2D::Reflect);

// world_ stays set after OnDisable, so a joint disabled earlier comes through here again:
// DestroyJoint then finds joint_ null and does nothing, and RemoveJoint must accept a joint it no
// longer holds.
HingeJoint2D::~HingeJoint2D() {
    ContactTracker::PartRemoved(*this);
    if (world_) {
        DestroyJoint();
        world_->RemoveJoint(this);
    }
}

void HingeJoint2D::OnEnable() {
    world_ = engine().GetSystem<PhysicsWorld>();
    // Without a world registered_ stays false, so Recreate returns early and the setters just
    // store their values.
    if (!world_) return;
    registered_ = true;
    broken_ = false;
    world_->AddJoint(this);
}

void HingeJoint2D::OnDisable() {
    if (!world_) return;
    DestroyJoint();
    world_->RemoveJoint(this);
    registered_ = false;
}

void HingeJoint2D::DestroyJoint() {
    if (joint_ && world_) world_->box2d().DestroyJoint(joint_);
    // Cleared at once, since the setters and jointAngle take a non-null joint_ for a live one.
    joint_ = nullptr;
}

// Drops the old joint and tells the world that joints changed; it does not call TryCreate itself,
// so connected() is false until the joint has been made again.
void HingeJoint2D::Recreate() {
    if (!registered_ || !world_) return;
    DestroyJoint();
    broken_ = false;
    world_->JointsChanged();
}

// The result means "done waiting", not "joint made": a setup that cannot work logs an error and
// returns true with joint_ still null.
bool HingeJoint2D::TryCreate() {
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) {
        if (!warnedNoBody_) Log::Error("HingeJoint2D on \"" + name() + "\" needs a Rigidbody2D on the same object");
        warnedNoBody_ = true;
        return true;  // nothing to wait for
    }
    Rigidbody2D* other = connectedBody_.Get();
    // A body component may not have its Box2D body yet; false asks for another try.
    if (!own->body_ || (other && !other->body_)) return false;
    if (other == own) {
        if (!warnedNoBody_) Log::Error("HingeJoint2D on \"" + name() + "\" cannot connect its body to itself");
        warnedNoBody_ = true;
        return true;
    }
    // This object is body B because Box2D measures the joint angle as B relative to A, so a
    // positive angle or speed turns this object counter-clockwise.
    b2Body* bodyB = own->body_;
    b2Body* bodyA = other ? other->body_ : world_->GroundBody();
    Vec2 worldAnchor = transform()->TransformPoint(anchor_);
    // Worked out afresh at each creation, so a stored connectedAnchor_ lasts only while the auto
    // setting is off.
    if (autoConfigureConnectedAnchor_)
        connectedAnchor_ = other ? other->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
    Vec2 worldConnected = other ? other->transform()->TransformPoint(connectedAnchor_) : connectedAnchor_;
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    // From the transforms, like collider shapes: a body may not have caught up with them yet.
    def.localAnchorA = ToB2(other ? RigidPose(*other->transform()).Inverse().Apply(worldConnected) : worldConnected);
    def.localAnchorB = ToB2(RigidPose(*transform()).Inverse().Apply(worldAnchor));
    // Makes the present pose read as angle 0. With this object at 90 degrees and the other at 30,
    // the reference is 60; if this one then turns to 100, jointAngle gives 100 - 30 - 60 = 10.
    def.referenceAngle = (transform()->rotation() - (other ? other->transform()->rotation() : 0.0f)) * kDeg2Rad;
    def.collideConnected = enableCollision_;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque_;
    def.enableLimit = useLimits_;
    // Loaded fields may come in either order, and Box2D needs lower <= upper: 90 and -45 become
    // -45 to 90.
    def.lowerAngle = std::min(lowerAngle_, upperAngle_) * kDeg2Rad;
    def.upperAngle = std::max(lowerAngle_, upperAngle_) * kDeg2Rad;
    // A raw pointer back to this component, so the Box2D joint must not outlive it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2RevoluteJoint*>(world_->box2d().CreateJoint(&def));
    madeWithBody_ = other != nullptr;
    return true;
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Recreate();
}

void HingeJoint2D::SetAnchor(Vec2 a) {
    anchor_ = a;
    Recreate();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    // Otherwise TryCreate would overwrite the anchor given here.
    autoConfigureConnectedAnchor_ = false;
    Recreate();
}

// Box2D reads this flag from the definition alone, so a live joint has to be rebuilt.
void HingeJoint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Recreate();
}

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) joint_->EnableMotor(on);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint_) joint_->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    maxMotorTorque_ = torque;
    if (joint_) joint_->SetMaxMotorTorque(torque);
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (joint_) joint_->EnableLimit(on);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = std::min(lowerDegrees, upperDegrees);
    upperAngle_ = std::max(lowerDegrees, upperDegrees);
    if (joint_) joint_->SetLimits(lowerAngle_ * kDeg2Rad, upperAngle_ * kDeg2Rad);
}

// Zero also stands for "no joint"; connected() tells the two apart.
float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRad2Deg : 0; }
float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRad2Deg : 0; }

}  // namespace pk
