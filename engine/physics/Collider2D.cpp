/*
 * Connects a collider component to the physics world and answers questions about its built shapes.
 * Enabling registers it with PhysicsWorld and disabling removes it; setters in between mark it
 * dirty, and the world rebuilds its fixtures later. bounds and OverlapPoint first ask the world to
 * catch up, while the touching queries read contacts as the last step left them.
 */
#include "engine/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/internal/ContactTracker.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

Collider2D::~Collider2D() {
    // Moves the removal count that cached listener lists are compared with, so lists built before
    // this are not reused.
    ContactTracker::PartRemoved(*this);
    if (world_) world_->ForgetCollider(this);
}

void Collider2D::OnEnable() {
    world_ = engine().GetSystem<PhysicsWorld>();
    if (!world_) {
        // One warning for the whole run, whichever collider hits it first. world_ stays null and
        // the other methods test for that.
        static bool warned = false;
        if (!warned) Log::Warning("collider on \"" + name() + "\": the engine has no PhysicsWorld");
        warned = true;
        return;
    }
    world_->AddCollider(this);
}

void Collider2D::OnDisable() {
    // Switched off by itself, its object still hears the Exit; going with its object, only
    // the other side does (the object's other components may already be off).
    if (world_) world_->RemoveCollider(this, !enabled());
}

void Collider2D::OnDestroy() {
    if (world_) world_->ForgetCollider(this);
}

void Collider2D::ShapeChanged() {
    if (world_ && registered_) world_->MarkDirty(this);
}

void Collider2D::SetIsTrigger(bool on) {
    // An unchanged value returns early and so avoids a needless rebuild.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    friction_ = f;
    ShapeChanged();
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = b;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Once built, rb_ is the answer. Before that, or while dirty, the search goes from this object
    // up through its parents and takes the first enabled body.
    if (registered_ && !dirty_) return rb_;
    // Not built yet: where it will go.
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    if (world_ && dirty_) world_->SyncStructure();
    if (!body_ || fixtures_.empty()) return {transform()->position(), transform()->position()};
    b2AABB box;
    box.lowerBound.Set(0, 0);
    box.upperBound.Set(0, 0);
    // The first shape must replace the starting box at the origin, not join it: a shape spanning 5
    // to 6 would otherwise report 0 to 6.
    bool first = true;
    for (const b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body_->GetTransform(), i);
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (world_ && dirty_) world_->SyncStructure();
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!world_ || !other) return false;
    return world_->contacts_->Touching(this, other);
}

// The body's contact list covers the fixtures of every collider on that body, so each contact is
// checked for which side, if either, is this collider.
bool Collider2D::IsTouchingLayers(int layerMask) const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D also lists contacts whose bounding boxes overlap without the shapes meeting.
        if (!c->IsTouching()) continue;
        const b2Fixture* mine = nullptr;
        const b2Fixture* other = nullptr;
        if (ColliderOf(c->GetFixtureA()) == this) {
            mine = c->GetFixtureA();
            other = c->GetFixtureB();
        } else if (ColliderOf(c->GetFixtureB()) == this) {
            mine = c->GetFixtureB();
            other = c->GetFixtureA();
        }
        if (!mine) continue;
        const Collider2D* oc = ColliderOf(other);
        int l = oc ? oc->gameObject()->layer() : -1;
        // Bit n of the mask stands for layer n: mask 4 shifted right by layer 2 leaves 1, a match.
        // The range test keeps the shift defined.
        if (l >= 0 && l < 32 && ((static_cast<unsigned>(layerMask) >> l) & 1u)) return true;
    }
    return false;
}

}  // namespace pk
