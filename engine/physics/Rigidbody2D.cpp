/*
 * Keeps a body's settings and passes them on to a Box2D body while one exists. OnEnable looks up
 * the PhysicsWorld and has it add the body; until then body_ is null, setters just store their
 * value and getters answer from the fields or the transform. With a body, velocity and pose are
 * read from Box2D instead. MovePosition and MoveRotation differ from the other setters: they leave
 * a target and put the body on the world's movers_ list. ApplyMass has to follow each call that
 * makes Box2D work out the mass again.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/internal/ContactTracker.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

PK_ENUM_NAMES(pk::RigidbodyType2D, {{"Dynamic", pk::RigidbodyType2D::Dynamic},
                                    {"Kinematic", pk::RigidbodyType2D::Kinematic},
                                    {"Static", pk::RigidbodyType2D::Static}});
PK_ENUM_NAMES(pk::CollisionDetectionMode2D, {{"Discrete", pk::CollisionDetectionMode2D::Discrete},
                                             {"Continuous", pk::CollisionDetectionMode2D::Continuous}});

namespace pk {

namespace {
constexpr float kMinMass = 1e-4f;

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum, which then counts as dynamic.
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_);
    t.Field("mass", &Rigidbody2D::mass_);
    t.Field("gravityScale", &Rigidbody2D::gravityScale_);
    t.Field("linearDrag", &Rigidbody2D::linearDrag_);
    t.Field("angularDrag", &Rigidbody2D::angularDrag_);
    t.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
    t.Field("simulated", &Rigidbody2D::simulated_);
    t.Field("collisionDetection", &Rigidbody2D::collisionDetection_);
    t.Field("velocity", &Rigidbody2D::velocity_);
    t.Field("angularVelocity", &Rigidbody2D::angularVelocity_);
    // Box2D stops the program on a negative damping.
    t.Check([](const Rigidbody2D& rb, LinkProblems& out) {
        if (rb.linearDrag_ < 0) out.Add("linearDrag", "a drag is 0 or more");
        if (rb.angularDrag_ < 0) out.Add("angularDrag", "a drag is 0 or more");
    });
}

PK_REGISTER_COMPONENT(Rigidbody2D, &Rigidbody2D::Reflect);

Rigidbody2D::~Rigidbody2D() {
    ContactTracker::PartRemoved(*this);
    // Covers destruction while a body is still held; with body_ null the world is not called.
    if (world_ && body_) world_->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    world_ = engine().GetSystem<PhysicsWorld>();
    if (!world_) {
        // One flag for the whole program: the first body without a world is named and later ones
        // stay quiet.
        static bool warned = false;
        if (!warned) Log::Warning("Rigidbody2D on \"" + name() + "\": the engine has no PhysicsWorld");
        warned = true;
        return;
    }
    world_->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// Box2D derives centre and inertia from the colliders; the mass is ours, so the inertia is
// scaled to it. Bodies without solid colliders get a unit square's.
void Rigidbody2D::ApplyMass() {
    // Static and kinematic bodies have no mass in Box2D. The value stays in mass_ and takes effect
    // when SetBodyType makes the body dynamic.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Written as a negated test so that NaN is caught as well as zero and negative values.
    if (!(mass_ >= kMinMass)) {
        Log::Warning("Rigidbody2D on \"" + name() + "\": mass must be positive; using " + std::to_string(kMinMass));
        mass_ = kMinMass;
    }
    float m0 = 0, i0 = 0;
    b2Vec2 c0(0, 0);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        // Fixtures without density add nothing to mass, centre or inertia.
        if (f->GetDensity() == 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        m0 += md.mass;
        c0 += md.mass * md.center;
        // Box2D gives each fixture's inertia about the body's origin, not about its own centre, so
        // the values can simply be summed.
        i0 += md.I;
    }
    b2MassData out;
    out.mass = mass_;
    out.center = m0 > 0 ? (1.0f / m0) * c0 : b2Vec2(0, 0);
    // Moves the inertia from the origin to the centre of mass (parallel axis rule), then scales it
    // to our mass. A 1x1 box of density 1 centred at (2, 0) has m0 = 1 and i0 = 1/6 + 4; with
    // mass_ = 3, centred is 0.5, far is 12 and out.I becomes 12.5.
    float centred = m0 > 0 ? (i0 - m0 * b2Dot(out.center, out.center)) * (mass_ / m0) : 0;
    float far = mass_ * b2Dot(out.center, out.center);
    // Box2D subtracts far again and asserts that the rest is above zero. Rounding can eat a small
    // inertia far from the origin, so the floor grows with far; a fixed tiny number would vanish
    // in the sum. With no solid fixture, mass / 6 is the inertia of a unit square.
    if (!(centred > 1e-6f * (mass_ + far))) centred = m0 > 0 ? 1e-6f * (mass_ + far) + 1e-9f : mass_ / 6.0f;
    out.I = centred + far;
    body_->SetMassData(&out);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(BodyTypeOf(type));
    // SetType makes Box2D recompute the mass from the fixtures' densities, so ours must be put
    // back.
    ApplyMass();
    if (world_) world_->BodyStateChanged();
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not move sleeping bodies, so one at rest would not notice the new gravity
        // until something else woke it.
        if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on);
    // SetFixedRotation also resets the mass to the one derived from density. Box2D ignores the
    // inertia given here while rotation is fixed.
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (body_) {
        body_->SetEnabled(on);
        if (world_) world_->BodyStateChanged();
    }
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) {
        body_->SetLinearVelocity(ToB2(v));
        // Box2D itself wakes a body only for a velocity other than zero; this wakes it for zero
        // too.
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    } else {
        velocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        // Box2D works in radians, while this class takes and returns degrees.
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform()->position(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform()->rotation(); }

void Rigidbody2D::SetPosition(Vec2 p) {
    // Transform and body are both written, so they agree before the next step runs.
    transform()->SetPosition(p);
    if (!body_) return;
    body_->SetTransform(ToB2(p), body_->GetAngle());
    // SetTransform does not wake a body; left asleep, it would hang where it was put, even in
    // mid-air.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    world_->Resynced(this);
}

void Rigidbody2D::SetRotation(float degrees) {
    transform()->SetRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    world_->Resynced(this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : transform()->position();
}

// A force acts over the next step, an impulse changes the velocity at once. On a mass of 2, an
// impulse of 4 adds 2 to the speed, while a force of 4 over a 0.02 s step adds 0.04. Without a
// body the call is dropped, not kept for later.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    // Turns the vector by the body's angle: at 90 degrees, (1, 0) pushes along (0, 1).
    if (body_) AddForce(FromB2(body_->GetWorldVector(ToB2(force))), mode);
}

// The position is a world point. Off the centre of mass, the push also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(ToB2(force), ToB2(position), true);
    else
        body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!body_) {
        transform()->SetPosition(p);
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
    // moveListed_ keeps the body on the list once, however often it is moved before the step.
    // Position and rotation have their own flags, so both targets can wait behind a single entry.
    if (!moveListed_) {
        moveListed_ = true;
        world_->movers_.push_back(this);
    }
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_) {
        transform()->SetRotation(degrees);
        return;
    }
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
    if (!moveListed_) {
        moveListed_ = true;
        world_->movers_.push_back(this);
    }
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// False without a body, so IsAwake() is then true.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    if (!body_ || !collider) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as two bounding boxes overlap, so being in the list does
        // not yet mean touching.
        if (!c->IsTouching()) continue;
        // Our fixture can be on either side of the contact; the other side is the one to compare.
        const b2Fixture* other = c->GetFixtureA()->GetBody() == body_ ? c->GetFixtureB() : c->GetFixtureA();
        if (ColliderOf(other) == collider) return true;
    }
    return false;
}

bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const b2Fixture* other = c->GetFixtureA()->GetBody() == body_ ? c->GetFixtureB() : c->GetFixtureA();
        const Collider2D* oc = ColliderOf(other);
        int l = oc ? oc->gameObject()->layer() : -1;
        // The range test keeps the shift valid and rejects the -1 of a fixture without a collider.
        // Layer 3 matches mask 8, since 8 >> 3 is 1.
        if (l >= 0 && l < 32 && ((static_cast<unsigned>(layerMask) >> l) & 1u)) return true;
    }
    return false;
}

}  // namespace pk
