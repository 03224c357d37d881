#include "engine/physics/PhysicsWorld.hpp"

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/internal/ContactTracker.hpp"
#include "engine/physics/internal/PhysicsCounts.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        return !a || !b || w_.ShouldCollide(a, b);
    }

private:
    const PhysicsWorld& w_;
};

// Box2D drops joints (and fixtures) with a body; clear our pointers to them.
class PhysicsWorld::Goodbye : public b2DestructionListener {
public:
    explicit Goodbye(PhysicsWorld& w) : w_(w) {}
    void SayGoodbye(b2Joint* joint) override {
        if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
            h->joint_ = nullptr;
            // Body A is the connected one: losing it ends the joint for good.
            if (h->madeWithBody_ && joint->GetBodyA() == w_.destroyingBody_) h->broken_ = true;
        }
        w_.JointsChanged();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
    }

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : counters_(engine.counters()),
      partCounts_(engine.parts().Get<PhysicsCounts>()),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contacts_(std::make_unique<ContactTracker>(partCounts_)),
      filter_(std::make_unique<Filter>(*this)),
      goodbye_(std::make_unique<Goodbye>(*this)) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(goodbye_.get());
    bodies_.reserve(256);
    colliders_.reserve(256);
    staticColliders_.reserve(256);
    dirty_.reserve(256);
    listening_.reserve(64);
    movers_.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (BodyRec& r : bodies_) {
        r.rb->body_ = nullptr;
        r.rb->world_ = nullptr;
        r.rb->colliders_.clear();
    }
    for (ColliderRec& r : colliders_) {
        r.c->body_ = nullptr;
        r.c->rb_ = nullptr;
        r.c->fixtures_.clear();
        r.c->world_ = nullptr;
    }
    for (Collider2D* c : dirty_) {
        c->dirty_ = false;
        c->world_ = nullptr;
    }
    for (auto& [a, b] : ignored_) {
        const_cast<Collider2D*>(a)->world_ = nullptr;
        const_cast<Collider2D*>(b)->world_ = nullptr;
    }
    for (HingeJoint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    auto w = std::make_unique<PhysicsWorld>(engine);
    std::string path = engine.ContentPath("layers.json");
    if (std::filesystem::exists(path)) {
        LayerSettings s = LayerSettings::Load(path);
        engine.SetLayers(s.names);
        w->ApplyLayers(s);
    }
    PhysicsWorld& ref = *w;
    engine.AddSystem(std::move(w));
    return ref;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity(ToB2(g));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(b->GetType() != b2_staticBody);
}

int PhysicsWorld::touchingPairCount() const { return contacts_->PairCount(); }

void PhysicsWorld::FixedStep(Engine& engine) { Step(engine.clock().fixedDeltaTime); }

void PhysicsWorld::Step(float dt) {
    SyncMoved(dt);
    CheckColliders();
    SyncStructure();
    if (solverProbe_) solverProbe_->SolverBegin();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    if (solverProbe_) solverProbe_->SolverEnd();
    WriteBack();
    ++steps_;
    contacts_->Deliver();
}

void PhysicsWorld::SyncTransforms() { SyncMoved(0); }

// Bodies follow transforms the game changed; kinematic movers get their velocity.
void PhysicsWorld::SyncMoved(float dt) {
    // Body and static-collider transforms are watched (AddBody, Attach): in most steps none
    // of them moved since WriteBack, and both passes are skipped.
    const unsigned long watched = counters_.watchedChanges;
    const bool moved = watched != checkedWatched_;
    checkedWatched_ = watched;
    // Whether a collider may have come under another body: only when something changed parent.
    const unsigned long parents = counters_.parentChanges;
    const bool reparented = parents != checkedParents_;
    checkedParents_ = parents;
    for (BodyRec& r : moved ? bodies_ : noBodies_) {
        unsigned v = r.t->version();
        if (v == r.version) continue;
        r.version = v;
        r.body->SetTransform(ToB2(r.t->position()), r.t->rotation() * kDeg2Rad);
        if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
        r.lastPos = FromB2(r.body->GetPosition());
        r.lastAngle = r.body->GetAngle();
        // Rescaled (or skewed by a parent): its own colliders are built again.
        Affine shape = RigidPose(*r.t).Inverse() * r.t->LocalToWorld();
        for (Collider2D* c : r.rb->colliders_)
            if (c->transform() == r.t && !NearlyEqual(shape, c->builtToBody_)) MarkDirty(c);
        int d = Depth(r.t);
        if (d != r.depth) {
            r.depth = d;
            orderDirty_ = true;
        }
    }
    for (Collider2D* c : moved ? staticColliders_ : noColliders_) {
        Transform* t = c->transform();
        unsigned v = t->version();
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        c->body_->SetTransform(ToB2(t->position()), t->rotation() * kDeg2Rad);
        // Re-parented under a body, or rescaled: build again.
        if ((reparented && FindBodyFor(c)) ||
            !NearlyEqual(RigidPose(*t).Inverse() * t->LocalToWorld(), c->builtToBody_))
            MarkDirty(c);
    }
    for (Collider2D* c : offsetColliders_) {
        Transform* t = c->transform();
        unsigned v = t->version();
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        const Transform& owner = *c->rb_->transform();
        if ((reparented && FindBodyFor(c) != c->rb_) ||
            !NearlyEqual(RigidPose(owner).Inverse() * t->LocalToWorld(), c->builtToBody_))
            MarkDirty(c);
    }
    if (dt > 0) {
        for (Rigidbody2D* rb : movers_) {
            b2Body* b = rb->body_;
            if (!b) continue;
            if (b->GetType() == b2_kinematicBody) {
                rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
                rb->savedAngularVelocity_ = b->GetAngularVelocity();
                if (rb->hasMovePosition_)
                    b->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(b->GetPosition())) / dt));
                if (rb->hasMoveRotation_) b->SetAngularVelocity((rb->moveRotation_ * kDeg2Rad - b->GetAngle()) / dt);
                b->SetAwake(true);
            } else {
                b2Vec2 p = rb->hasMovePosition_ ? ToB2(rb->movePosition_) : b->GetPosition();
                float a = rb->hasMoveRotation_ ? rb->moveRotation_ * kDeg2Rad : b->GetAngle();
                b->SetTransform(p, a);
                if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
                rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            }
        }
    }
    if (orderDirty_) SortBodies();
}

// One pass over the colliders: layer changes (the game sets layers directly) and who listens
// to contacts this step. Only a changed component list costs more than a glance.
void PhysicsWorld::CheckColliders() {
    unsigned long gen = partCounts_.partsRemoved;
    unsigned long structure = counters_.structureChanges;
    if (!collidersChanged_ && gen == checkedParts_ && structure == checkedStructure_) {
        // No layer, component or collider changed anywhere: the listeners found last time stand.
        contacts_->TrustListeners();
        return;
    }
    listening_.clear();
    for (ColliderRec& r : colliders_) {
        int l = SafeLayer(r.go);
        if (l != r.layer) {
            r.layer = l;
            Refilter(r.c);
        }
        const auto& ca = r.go->components();
        bool same = r.generation == gen && r.beginA == ca.data() && r.endA == ca.data() + ca.size();
        if (same && r.bodyGo) {
            const auto& cb = r.bodyGo->components();
            same = r.beginB == cb.data() && r.endB == cb.data() + cb.size();
        }
        if (!same) {
            r.loud = contacts_->Refresh(r.c);
            r.generation = gen;
            r.beginA = ca.data();
            r.endA = ca.data() + ca.size();
            if (r.bodyGo) {
                r.beginB = r.bodyGo->components().data();
                r.endB = r.bodyGo->components().data() + r.bodyGo->components().size();
            }
        }
        if (r.loud)
            listening_.push_back(r.c);
        else
            r.c->listenRank_ = -1;
    }
    contacts_->SetListening(listening_);
    checkedParts_ = gen;
    checkedStructure_ = structure;
    collidersChanged_ = false;
    contacts_->TrustListeners();
}

void PhysicsWorld::SortBodies() {
    // Insertion sort: stable, no allocation, and the list is nearly sorted already.
    for (size_t i = 1; i < bodies_.size(); ++i) {
        BodyRec x = bodies_[i];
        size_t j = i;
        for (; j > 0 && bodies_[j - 1].depth < x.depth; --j) bodies_[j] = bodies_[j - 1];
        bodies_[j] = x;
    }
    Reindex();
    orderDirty_ = false;
}

void PhysicsWorld::Reindex() {
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i].rb->rec_ = static_cast<int>(i);
    movingDirty_ = true;
}

// Static and switched-off bodies never move under the solver: WriteBack leaves them out.
void PhysicsWorld::ListMoving() {
    moving_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const b2Body* b = bodies_[i].body;
        if (b->GetType() != b2_staticBody && b->IsEnabled()) moving_.push_back(static_cast<uint32_t>(i));
    }
    movingDirty_ = false;
}

void PhysicsWorld::WriteBack() {
    const unsigned long before = counters_.watchedChanges;
    unsigned long writes = 0;
    if (movingDirty_) ListMoving();
    for (uint32_t i : moving_) {
        BodyRec& r = bodies_[i];
        b2Body* b = r.body;
        Vec2 p = FromB2(b->GetPosition());
        float a = b->GetAngle();
        if (p == r.lastPos && a == r.lastAngle) continue;  // resting: its transform is left alone
        if (p != r.lastPos) {
            r.t->SetPosition(p);
            r.lastPos = p;
            ++writes;
        }
        if (a != r.lastAngle) {
            r.t->SetRotation(a * kRad2Deg);
            r.lastAngle = a;
            ++writes;
        }
        // Our own write is no change for SyncMoved to follow. A parent written later bumps
        // this again: the child then rides along next step.
        r.version = r.t->version();
    }
    // Nothing but these writes moved a watched transform since SyncMoved looked (a body
    // nested in another one moves along with it and is caught next step): it need not look.
    const unsigned long after = counters_.watchedChanges;
    if (before == checkedWatched_ && after - before == writes) checkedWatched_ = after;
    for (Rigidbody2D* rb : movers_) {
        if (rb->body_ && rb->body_->GetType() == b2_kinematicBody) {
            rb->body_->SetLinearVelocity(ToB2(rb->savedVelocity_));
            rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        rb->moveListed_ = false;
    }
    movers_.clear();
    // Colliders riding on a body moved with it: that is no change of theirs either.
    if (writes > 0)
        for (Collider2D* c : offsetColliders_) c->syncedVersion_ = c->transform()->version();
}

void PhysicsWorld::Resynced(Rigidbody2D* rb) {
    if (rb->rec_ < 0) return;
    BodyRec& r = bodies_[static_cast<size_t>(rb->rec_)];
    r.lastPos = FromB2(r.body->GetPosition());
    r.lastAngle = r.body->GetAngle();
    r.version = r.t->version();
}

void PhysicsWorld::SyncStructure() {
    // Index loop: attaching never queues more, but stay safe if it did.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Collider2D* c = dirty_[i];
        c->dirty_ = false;
        if (c->registered_ && c->isActiveAndEnabled()) Attach(c);
    }
    dirty_.clear();
    if (jointsDirty_) {
        jointsDirty_ = false;
        for (HingeJoint2D* j : joints_)
            if (!j->joint_ && !j->broken_ && !j->TryCreate()) jointsDirty_ = true;
    }
}

}  // namespace pk
