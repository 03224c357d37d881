// Who may collide with whom: the layer matrix and per-pair ignores.
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

// Box2D marks the existing contacts to be filtered again and looks for new pairs, so a changed
// rule also reaches colliders that already touch.
void PhysicsWorld::Refilter(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::ApplyLayers(const LayerSettings& settings) {
    layers_ = settings;
    for (ColliderRec& r : colliders_) Refilter(r.c);
}

// Only colliders on one of the two layers can be affected, so the others are not refiltered.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layers_.SetCollides(layerA, layerB, !ignore);
    for (ColliderRec& r : colliders_) {
        int l = SafeLayer(r.go);
        if (l == layerA || l == layerB) Refilter(r.c);
    }
}

bool PhysicsWorld::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    if (!layers_.Collides(SafeLayer(a->gameObject()), SafeLayer(b->gameObject()))) return false;
    // A count of zero means the collider is in no ignored pair, which saves the linear search in
    // the common case.
    return !(a->ignoreCount_ > 0 && b->ignoreCount_ > 0 && GetIgnoreCollision(a, b));
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    // Ordered by address, so (a, b) and (b, a) look up the same entry.
    auto key = std::minmax(a, b);
    return std::find(ignored_.begin(), ignored_.end(), std::make_pair(key.first, key.second)) != ignored_.end();
}

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto key = std::minmax<const Collider2D*>(a, b);
    auto pr = std::make_pair(key.first, key.second);
    auto it = std::find(ignored_.begin(), ignored_.end(), pr);
    if (ignore && it == ignored_.end()) {
        ignored_.push_back(pr);
        // The counts change only together with the list, because ShouldCollide relies on them to
        // skip its search.
        ++a->ignoreCount_;
        ++b->ignoreCount_;
    } else if (!ignore && it != ignored_.end()) {
        ignored_.erase(it);
        --a->ignoreCount_;
        --b->ignoreCount_;
    } else {
        return;
    }
    // The world remembers the pair; make sure the colliders tell it when they go.
    a->world_ = this;
    b->world_ = this;
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::Passes(const Collider2D* c, int layerMask) const {
    if (c->isTrigger_ && !queriesHitTriggers_) return false;
    // Unsigned, so the shift brings in zeros. Mask 4 lets layer 2 through: 4 >> 2 is 1.
    return (static_cast<unsigned>(layerMask) >> SafeLayer(c->gameObject())) & 1u;
}

}  // namespace pk
