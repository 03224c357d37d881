// How bodies, colliders and joints join and leave the world.
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/internal/ContactTracker.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

namespace {
// Makes fixtures on a body from the shapes a collider emits.
class FixtureMaker : public ShapeSink {
public:
    FixtureMaker(b2Body* body, Collider2D* c, std::vector<b2Fixture*>& out, bool trigger, float friction, float bounce)
        : body_(body), c_(c), out_(out), trigger_(trigger), friction_(friction), bounce_(bounce) {}
    // Runs once for each shape BuildShapes emits. CreateFixture clones the shape, so it need not
    // outlive this call; the new fixture lands directly in the collider's fixtures_, which out_
    // refers to.
    void Add(const b2Shape& shape) override {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = trigger_;
        def.friction = friction_;
        def.restitution = bounce_;
        def.density = trigger_ ? 0.0f : 1.0f;  // triggers do not move the centre of mass
        def.userData.pointer = reinterpret_cast<uintptr_t>(c_);
        out_.push_back(body_->CreateFixture(&def));
    }

private:
    b2Body* body_;
    Collider2D* c_;
    std::vector<b2Fixture*>& out_;
    bool trigger_;
    float friction_, bounce_;
};

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    return t == RigidbodyType2D::Dynamic     ? b2_dynamicBody
           : t == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
}
}  // namespace

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    b2BodyDef def;
    def.type = BodyTypeOf(rb->bodyType_);
    def.position = ToB2(t->position());
    def.angle = t->rotation() * kDeg2Rad;
    // RemoveBody stores the last velocities in these fields, so a body taken out and added again
    // carries on moving. The component keeps angular velocity in degrees, Box2D in radians: 180
    // becomes about 3.14.
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb->linearDrag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.bullet = rb->collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->simulated_;
    def.gravityScale = rb->gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    t->Watch();  // SyncMoved polls body transforms only when a watched one moved
    // The record starts in step with its transform, so the next SyncMoved has nothing to follow.
    // The pose is read back from Box2D because WriteBack compares it exactly.
    BodyRec rec{rb, rb->body_, t, t->version(), Depth(t), FromB2(rb->body_->GetPosition()), rb->body_->GetAngle()};
    // Finds the first shallower body, which keeps the list deepest first: with depths 3, 1, 1, 0,
    // a new body of depth 1 goes in at index 3. An insert shifts the records behind it, hence
    // Reindex; an append only needs its own index.
    auto at = std::find_if(bodies_.begin(), bodies_.end(), [&](const BodyRec& o) { return o.depth < rec.depth; });
    if (at == bodies_.end()) {
        rb->rec_ = static_cast<int>(bodies_.size());
        bodies_.push_back(rec);
        movingDirty_ = true;
    } else {
        bodies_.insert(at, rec);
        Reindex();
    }
    rb->ApplyMass();
    // Colliders below it may now belong to it.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->registered_) MarkDirty(c);
    // Joints still without a Box2D joint are tried again at the next SyncStructure, as this body
    // may be the one they lacked.
    jointsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // A body switched off on its own leaves its colliders to carry on elsewhere; one whose
    // object goes away ends their contacts now, while the body is still known.
    bool teardown = rb->enabled();
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    std::vector<Collider2D*> attached = std::move(rb->colliders_);
    rb->colliders_.clear();
    for (Collider2D* c : attached) {
        DestroyFixtures(c);
        if (teardown) contacts_->Flush(c, false);
        // Cleared before Unlink, which would otherwise search the list emptied above and call
        // ApplyMass for each collider on a body about to go.
        c->rb_ = nullptr;
        Unlink(c);
        // The next SyncStructure attaches it to a body further up, or to a static one of its own,
        // provided it is still registered and active.
        MarkDirty(c);
    }
    if (rb->rec_ >= 0) {
        bodies_.erase(bodies_.begin() + rb->rec_);
        rb->rec_ = -1;
        // Later records moved down by one, so their rec_ values and the indices in moving_ are
        // stale.
        Reindex();
    }
    if (rb->moveListed_) EraseValue(movers_, rb);
    rb->moveListed_ = false;
    // DestroyBody calls Goodbye before it returns, and Goodbye compares body A with this pointer
    // to tell a joint that lost its connected body from one that can be made again.
    destroyingBody_ = rb->body_;
    world_->DestroyBody(rb->body_);
    destroyingBody_ = nullptr;
    rb->body_ = nullptr;
    jointsDirty_ = true;
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D* c) {
    c->registered_ = true;
    MarkDirty(c);
}

// The flag keeps a collider from being queued twice.
void PhysicsWorld::MarkDirty(Collider2D* c) {
    if (c->dirty_) return;
    c->dirty_ = true;
    dirty_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool toSelf) {
    if (c->dirty_) {
        EraseValue(dirty_, c);
        c->dirty_ = false;
    }
    // Fixtures go first, so Box2D has reported the end of their contacts before Flush; Unlink
    // comes last because it clears rb_.
    DestroyFixtures(c);
    contacts_->Flush(c, toSelf);
    Unlink(c);
    c->registered_ = false;
}

void PhysicsWorld::ForgetCollider(Collider2D* c) {
    if (c->registered_ || c->body_) RemoveCollider(c, false);
    if (c->dirty_) {
        EraseValue(dirty_, c);
        c->dirty_ = false;
    }
    // Each pair counts on both sides: forgetting a collider that ignores two others lowers the
    // count of each of those by one.
    if (c->ignoreCount_ > 0) {
        std::erase_if(ignored_, [&](auto& pr) {
            if (pr.first != c && pr.second != c) return false;
            const_cast<Collider2D*>(pr.first == c ? pr.second : pr.first)->ignoreCount_--;
            return true;
        });
        c->ignoreCount_ = 0;
    }
}

// The nearest body wins, starting with the collider's own object. A Rigidbody2D without a Box2D
// body, or in another world, is passed over; null means the collider needs a static body.
Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_ && rb->world_ == this) return rb;
    return nullptr;
}

// A body shared with a Rigidbody2D stays, and body_ with it until Unlink; only a static body made
// by Attach is destroyed here.
void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    if (!c->body_) return;
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
    if (c->ownsBody_) {
        world_->DestroyBody(c->body_);
        c->ownsBody_ = false;
        EraseValue(staticColliders_, c);
        c->body_ = nullptr;
    }
}

void PhysicsWorld::Unlink(Collider2D* c) {
    if (Rigidbody2D* rb = c->rb_) {
        EraseValue(rb->colliders_, c);
        rb->ApplyMass();
    }
    if (c->offsetListed_) {
        EraseValue(offsetColliders_, c);
        c->offsetListed_ = false;
    }
    if (c->rec_ >= 0) {
        size_t i = static_cast<size_t>(c->rec_);
        // The last record fills the gap: removing index 1 of 5 moves record 4 there and corrects
        // its rec_. When c is itself last, this changes nothing, and rec_ must be reset only
        // afterwards.
        colliders_[i] = colliders_.back();
        colliders_[i].c->rec_ = c->rec_;
        colliders_.pop_back();
        c->rec_ = -1;
        collidersChanged_ = true;
    }
    c->body_ = nullptr;
    c->rb_ = nullptr;
}

void PhysicsWorld::Attach(Collider2D* c) {
    Rigidbody2D* rb = FindBodyFor(c);
    DestroyFixtures(c);
    Unlink(c);
    Transform* t = c->transform();
    Transform* owner = rb ? rb->transform() : t;
    if (rb) {
        c->body_ = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(t->position());
        def.angle = t->rotation() * kDeg2Rad;
        c->body_ = world_->CreateBody(&def);
        c->ownsBody_ = true;
        staticColliders_.push_back(c);
        t->Watch();
    }
    c->rb_ = rb;
    // From the collider's own space to the body's, built from transforms so that a body not
    // yet moved to its transform still gets the right shape.
    c->builtToBody_ = RigidPose(*owner).Inverse() * t->LocalToWorld();
    FixtureMaker maker(c->body_, c, c->fixtures_, c->isTrigger_, c->friction_, c->bounciness_);
    c->BuildShapes(c->builtToBody_, maker);
    c->syncedVersion_ = t->version();
    const GameObject* bodyGo = rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
    c->rec_ = static_cast<int>(colliders_.size());
    // The null component ranges cannot match a real component list, so the next CheckColliders
    // looks up the listeners.
    colliders_.push_back(
        {c, c->gameObject(), bodyGo, nullptr, nullptr, nullptr, nullptr, 0, SafeLayer(c->gameObject()), false});
    collidersChanged_ = true;
    if (rb) {
        rb->colliders_.push_back(c);
        // Colliders on the body's own object are checked along with the body in SyncMoved; these
        // need a version check of their own.
        if (owner != t) {
            offsetColliders_.push_back(c);
            c->offsetListed_ = true;
        }
        // Adding fixtures with density makes Box2D recompute the body's mass, so this has to
        // follow BuildShapes.
        rb->ApplyMass();
    }
}

// ---- joints ----

void PhysicsWorld::AddJoint(HingeJoint2D* j) {
    // Adding a joint twice is harmless to the list; SyncStructure does the actual creation.
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) { EraseValue(joints_, j); }

b2Body* PhysicsWorld::GroundBody() {
    // Made on first use and then shared. A default b2BodyDef gives a static body at the origin,
    // and it never enters bodies_.
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

}  // namespace pk
