/*
 * Turns Box2D's contact callbacks, which come per pair of fixtures, into Enter, Stay and Exit
 * calls per pair of colliders. BeginContact and EndContact only count touching fixtures and queue
 * changed pairs; Deliver later calls the listeners, first for changes, then for Stays, then for
 * changes those calls caused. Flush is the other way out, for a collider that leaves. A pair is
 * known by its index in pairs_, and both colliders hold that index in pairIds_. Listeners may end
 * contacts while being called, so the loops here recheck the pair after calling out.
 */
#include "engine/physics/internal/ContactTracker.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/internal/PhysicsCounts.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

namespace {
// Parts of the physics itself are left out of the listener lists.
bool IsPhysicsPart(Component* c) {
    return dynamic_cast<Collider2D*>(c) || dynamic_cast<Rigidbody2D*>(c) || dynamic_cast<HingeJoint2D*>(c);
}

Vec2 VelocityOf(const b2Body* b) { return b ? FromB2(b->GetLinearVelocity()) : Vec2{}; }
}  // namespace

// Raises the count that ListenerCache::generation is compared with. Without a game object there is
// nothing to count on, and the call does nothing.
void ContactTracker::PartRemoved(const Component& part) {
    if (GameObject* go = part.gameObject()) ++go->engine().parts().Get<PhysicsCounts>().partsRemoved;
}

// Returns the cached list while its objects, the address ranges of their component arrays and the
// removal count are unchanged, and rebuilds it otherwise. An added component moves the end of the
// range; the count catches a part that was removed and replaced, which can leave the range the
// same.
const std::vector<Ref<Component>>& ContactTracker::ListenersOf(Collider2D* c) const {
    ListenerCache& lc = c->listeners_;
    const GameObject* a = c->gameObject();
    const GameObject* b = c->rb_ ? c->rb_->gameObject() : nullptr;
    // With the body on the collider's own object, its components would be listed and called twice.
    if (b == a) b = nullptr;
    const auto& ca = a->components();
    bool ok = lc.valid && lc.generation == counts_.partsRemoved && lc.objA == a && lc.objB == b &&
              lc.beginA == ca.data() && lc.endA == ca.data() + ca.size();
    if (ok && b) ok = lc.beginB == b->components().data() && lc.endB == b->components().data() + b->components().size();
    if (ok) return lc.list;
    lc.list.clear();
    lc.hooks = 0;
    for (auto& comp : ca)
        if (!IsPhysicsPart(comp.get())) {
            lc.list.emplace_back(comp.get());
            lc.hooks |= comp->hooks();
        }
    if (b)
        for (auto& comp : b->components())
            if (!IsPhysicsPart(comp.get())) {
                lc.list.emplace_back(comp.get());
                lc.hooks |= comp->hooks();
            }
    lc.objA = a;
    lc.objB = b;
    lc.beginA = ca.data();
    lc.endA = ca.data() + ca.size();
    lc.beginB = b ? b->components().data() : nullptr;
    lc.endB = b ? b->components().data() + b->components().size() : nullptr;
    lc.generation = counts_.partsRemoved;
    lc.valid = true;
    return lc.list;
}

// With oncePerStep, a list already checked in this step is returned as it is, as is a valid one
// when trustedStep_ equals step_. Otherwise the full comparison in ListenersOf runs.
const std::vector<Ref<Component>>& ContactTracker::Listeners(Collider2D* c, bool oncePerStep) {
    // Components are only freed at the end of a frame, so one check a step is enough there.
    if (oncePerStep && (c->listenStep_ == step_ || (trustedStep_ == step_ && c->listeners_.valid)))
        return c->listeners_.list;
    c->listenStep_ = step_;
    return ListenersOf(c);
}

bool ContactTracker::Refresh(Collider2D* c) {
    // Deliver raises step_ before it calls anyone, so the coming delivery is the one numbered
    // step_ + 1.
    c->listenStep_ = step_ + 1;  // good for the coming delivery
    return !ListenersOf(c).empty();
}

ContactTracker::ContactTracker(const PhysicsCounts& counts) : counts_(counts) {
    pairs_.reserve(256);
    free_.reserve(256);
    pendingFree_.reserve(64);
    changed_.reserve(256);
    stayScratch_.reserve(64);
    scratch_.contacts.reserve(kTrackedContacts * b2_maxManifoldPoints);
}

// Finds the pair in either order, or returns -1. Searching the shorter list matters when a large
// floor touches hundreds of things: an object with one contact needs one look.
int ContactTracker::FindPair(const Collider2D* a, const Collider2D* b) const {
    const std::vector<int>& ids = a->pairIds_.size() <= b->pairIds_.size() ? a->pairIds_ : b->pairIds_;
    for (int id : ids) {
        const Pair& p = pairs_[static_cast<size_t>(id)];
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return id;
    }
    return -1;
}

int ContactTracker::NewPair(Collider2D* a, Collider2D* b) {
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
        // A reused slot still holds the last pair's flags and counts, so it is reset before use.
        pairs_[static_cast<size_t>(id)] = Pair{};
    } else {
        id = static_cast<int>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[static_cast<size_t>(id)];
    p.a = a;
    p.b = b;
    p.alive = true;
    for (Collider2D* c : {a, b})
        if (c->pairIds_.capacity() == 0) c->pairIds_.reserve(8);
    a->pairIds_.push_back(id);
    b->pairIds_.push_back(id);
    // A collider with a listening rank joins loud_ when it gains a pair, once, guarded by
    // loudListed_. It is appended out of rank order, so Deliver has to sort.
    for (Collider2D* c : {a, b})
        if (c->listenRank_ >= 0 && !c->loudListed_) {
            c->loudListed_ = true;
            loud_.push_back(c);
            loudUnsorted_ = true;
        }
    return id;
}

// The queued flag keeps a pair in changed_ once, however often it changes before it is processed.
void ContactTracker::Queue(Pair& p, int id) {
    if (p.queued) return;
    p.queued = true;
    changed_.push_back(id);
}

// Takes the pair out of both colliders' lists by moving the last id into the gap, so the order of
// pairIds_ is not kept. A second call on the same pair does nothing.
void ContactTracker::FreePair(int id) {
    Pair& p = pairs_[static_cast<size_t>(id)];
    if (!p.alive) return;
    for (Collider2D* c : {p.a, p.b}) {
        auto& ids = c->pairIds_;
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it != ids.end()) {
            *it = ids.back();
            ids.pop_back();
        }
    }
    p.alive = false;
    p.trackedCount = 0;
    // The id must not be reused yet: changed_ or stayScratch_ may still hold it and would then act
    // on a different pair. Deliver releases it at its end.
    pendingFree_.push_back(id);
}

int ContactTracker::PairCount() const {
    int n = 0;
    for (const Pair& p : pairs_)
        if (p.alive && p.touching > 0) ++n;
    return n;
}

bool ContactTracker::Touching(const Collider2D* a, const Collider2D* b) const {
    int id = FindPair(a, b);
    return id >= 0 && pairs_[static_cast<size_t>(id)].touching > 0;
}

// Copies the contact's points while Box2D still has them. Box2D's normal points from fixture A to
// fixture B, which may be the reverse of this pair's a and b, so it is flipped to run from a to b.
// The impulse is stored as 0.
void ContactTracker::KeepPoints(Pair& p, b2Contact* c) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    bool flip = ColliderOf(c->GetFixtureA()) != p.a;
    b2Vec2 n = flip ? -wm.normal : wm.normal;
    int count = std::min(c->GetManifold()->pointCount, kEnterPoints);
    p.enterPointCount = count;
    for (int i = 0; i < count; ++i) p.enterPoints[i] = {FromB2(wm.points[i]), FromB2(n), wm.separations[i], 0};
    p.pointsKept = true;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    int id = FindPair(ca, cb);
    if (id < 0) id = NewPair(ca, cb);
    Pair& p = pairs_[static_cast<size_t>(id)];
    // Contacts beyond kTrackedContacts still count in touching, but add no points to the message.
    if (p.trackedCount < kTrackedContacts) p.tracked[p.trackedCount++] = contact;
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Only the first touching fixture pair can start an Enter. A collider made of three shapes may
    // take touching from 0 to 3 and still enter once.
    if (p.touching++ > 0) return;
    // If the pair parted and met again before delivery, its entered flags are still set. Touching
    // is then back above 0, so neither an Exit nor a new Enter is sent.
    bool entering = !p.enteredA && !p.enteredB;
    // Touching again with the trigger state changed counts as a new meeting; the old kind is kept
    // so that its Exit goes out as what was entered.
    if (!entering && p.trigger != sensor) {
        p.kindChanged = true;
        p.oldTrigger = p.trigger;
        entering = true;
    }
    if (!entering) return;
    Queue(p, id);
    p.enterPending = true;
    p.trigger = sensor;
    p.pointsKept = false;
    // Velocities before the solver separates them; the points are read at delivery.
    bool flip = ca != p.a;
    const b2Body* ba = (flip ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    const b2Body* bb = (flip ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    // Stored as b's velocity minus a's, in the pair's order and not the contact's. DeliverSide
    // turns the sign for side b.
    p.enterRelVel = VelocityOf(bb) - VelocityOf(ba);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    int id = FindPair(ca, cb);
    // No pair is left when Flush has already freed it.
    if (id < 0) return;
    Pair& p = pairs_[static_cast<size_t>(id)];
    // Met and parted within one step: keep where they met for the Enter still to come.
    if (p.enterPending && !p.pointsKept && p.touching == 1) KeepPoints(p, contact);
    for (int i = 0; i < p.trackedCount; ++i)
        if (p.tracked[i] == contact) {
            p.tracked[i] = p.tracked[--p.trackedCount];
            break;
        }
    // The pair is queued, not freed, when its last contact ends, because its Exit is still to be
    // delivered.
    if (p.touching > 0 && --p.touching == 0) Queue(p, id);
}

void ContactTracker::FillContacts(const Pair& p, bool sideA, bool entering, Collision2D& msg) const {
    msg.contacts.clear();
    // Normals are kept from a toward b; each side sees them pointing at itself.
    float s = sideA ? -1.0f : 1.0f;
    // Kept points serve an Enter whose contact has already ended; its live manifold can no longer
    // be read.
    if (entering && p.pointsKept) {
        for (int i = 0; i < p.enterPointCount; ++i) {
            ContactPoint2D cp = p.enterPoints[i];
            cp.normal = cp.normal * s;
            msg.contacts.push_back(cp);
        }
        return;
    }
    for (int k = 0; k < p.trackedCount; ++k) {
        b2Contact* c = p.tracked[k];
        const b2Manifold* m = c->GetManifold();
        // Sensor contacts have no manifold points, so there is nothing to add.
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Two sign changes combine here: flip brings the normal into a-to-b order, and s turns it
        // toward the receiving side. A normal of (1, 0) from a to b reaches a as (-1, 0) and b as
        // (1, 0).
        float flip = ColliderOf(c->GetFixtureA()) == p.a ? 1.0f : -1.0f;
        Vec2 n = FromB2(wm.normal) * (flip * s);
        for (int i = 0; i < m->pointCount; ++i)
            msg.contacts.push_back({FromB2(wm.points[i]), n, wm.separations[i], m->points[i].normalImpulse});
    }
}

// Calls the listeners of one side and returns false once the pair has been freed, after which the
// caller must send nothing more for it.
bool ContactTracker::DeliverSide(Pair& p, bool sideA, Kind kind, bool trigger, bool entering, Collision2D& msg,
                                 bool oncePerStep) {
    Collider2D* ours = sideA ? p.a : p.b;
    Collider2D* other = sideA ? p.b : p.a;
    const std::vector<Ref<Component>>& list = Listeners(ours, oncePerStep);
    bool built = false;
    // Index loop: a listener may change what listens while we call it.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        // The component is gone; marking the list invalid makes the next full check rebuild it.
        if (!c) {
            ours->listeners_.valid = false;
            continue;
        }
        if (kind == Kind::Stay && !(c->hooks() & (trigger ? kHookTriggerStay : kHookCollisionStay))) continue;
        if (!c->isActiveAndEnabled()) continue;
        if (trigger) {
            if (kind == Kind::Enter)
                c->OnTriggerEnter2D(other);
            else if (kind == Kind::Stay)
                c->OnTriggerStay2D(other);
            else
                c->OnTriggerExit2D(other);
        } else {
            // The message is filled at the first listener that needs it and shared by the rest of
            // this side. Triggers pass just the other collider and never fill it.
            if (!built) {
                msg.collider = other;
                msg.otherCollider = ours;
                msg.rigidbody = other->rb_;
                msg.otherRigidbody = ours->rb_;
                GameObject* go = other->rb_ ? other->rb_->gameObject() : other->gameObject();
                msg.gameObject = go;
                msg.transform = go->transform();
                if (kind == Kind::Exit) {
                    msg.contacts.clear();
                    msg.relativeVelocity = VelocityOf(other->body_) - VelocityOf(ours->body_);
                } else {
                    FillContacts(p, sideA, entering, msg);
                    // Each side sees the other's motion relative to itself. With a at rest and b
                    // moving at (-3, 0), a is told (-3, 0) and b is told (3, 0).
                    msg.relativeVelocity = entering ? p.enterRelVel * (sideA ? 1.0f : -1.0f)
                                                    : VelocityOf(other->body_) - VelocityOf(ours->body_);
                }
                built = true;
            }
            if (kind == Kind::Enter)
                c->OnCollisionEnter2D(msg);
            else if (kind == Kind::Stay)
                c->OnCollisionStay2D(msg);
            else
                c->OnCollisionExit2D(msg);
        }
        // A listener that disables one of the colliders can free this pair through Flush.
        if (!p.alive) return false;
    }
    return p.alive;
}

bool ContactTracker::DeliverExit(Pair& p, bool trigger, bool toA, bool toB, Collision2D& msg, bool oncePerStep) {
    bool a = p.enteredA && toA, b = p.enteredB && toB;
    // Cleared before any listener runs, so a Flush from inside one of these calls finds no Exit
    // left to send for this pair.
    p.enteredA = p.enteredB = false;
    if (a && !DeliverSide(p, true, Kind::Exit, trigger, false, msg, oncePerStep)) return false;
    if (b && !DeliverSide(p, false, Kind::Exit, trigger, false, msg, oncePerStep)) return false;
    return p.alive;
}

void ContactTracker::ProcessChanged() {
    // Index loop: listeners may end contacts (queueing more) while they run.
    for (size_t k = 0; k < changed_.size(); ++k) {
        int id = changed_[k];
        Pair& p = pairs_[static_cast<size_t>(id)];
        // Cleared before the calls, so a change made by a listener queues the pair again and this
        // same loop reaches it.
        p.queued = false;
        if (!p.alive) continue;
        // The order is Exit of the old kind, Enter of the new, then Exit if nothing touches any
        // more. A pair that met and parted within one step therefore gets both its Enter and its
        // Exit here.
        if (p.kindChanged) {
            p.kindChanged = false;
            if (!DeliverExit(p, p.oldTrigger, true, true, scratch_)) continue;
        }
        if (p.enterPending) {
            p.enterPending = false;
            p.enterStep = step_;
            // Each side is owed its Exit from the moment its Enter starts.
            p.enteredA = true;
            if (!DeliverSide(p, true, Kind::Enter, p.trigger, true, scratch_)) continue;
            p.enteredB = true;
            if (!DeliverSide(p, false, Kind::Enter, p.trigger, true, scratch_)) continue;
        }
        if (p.touching == 0) {
            if (!DeliverExit(p, p.trigger, true, true, scratch_)) continue;
            FreePair(id);
        }
    }
    changed_.clear();
}

// Takes the listening colliders in the order they are to be served; the position becomes the rank.
// loud_ is rebuilt in that order, with those that have pairs, so it needs no sorting afterwards.
void ContactTracker::SetListening(const std::vector<Collider2D*>& listening) {
    // Flush leaves null slots behind, hence the test.
    for (Collider2D* c : loud_)
        if (c) c->loudListed_ = false;
    loud_.clear();
    int rank = 0;
    for (Collider2D* c : listening) {
        c->listenRank_ = rank++;
        if (!c->pairIds_.empty()) {
            c->loudListed_ = true;
            loud_.push_back(c);
        }
    }
    loudUnsorted_ = false;
}

void ContactTracker::Deliver() {
    // Raised first, because the once-per-step list check and enterStep both compare against the
    // number of this delivery.
    ++step_;
    if (!changed_.empty()) ProcessChanged();
    if (loudUnsorted_) {
        // A few entries, nearly in order: insertion sort, cleared slots first.
        for (size_t i = 1; i < loud_.size(); ++i) {
            Collider2D* x = loud_[i];
            int rank = x ? x->listenRank_ : -1;
            size_t j = i;
            // A cleared slot ranks as -1 and moves to the front. Ranks 0, 3, 1 become 0, 1, 3 with
            // a single shift.
            for (; j > 0 && (loud_[j - 1] ? loud_[j - 1]->listenRank_ : -1) > rank; --j) loud_[j] = loud_[j - 1];
            loud_[j] = x;
        }
        loudUnsorted_ = false;
    }
    // Stays, from the side that listens; pairs that just began had their Enter instead.
    // Indexed: a listener may make a collider leave, which clears its slot.
    for (size_t i = 0; i < loud_.size(); ++i) {
        Collider2D* c = loud_[i];
        if (!c || !c->registered_) continue;
        // Most listeners only care when contacts begin and end.
        Listeners(c, true);  // brings its list (and what the list wants) up to date
        if (!(c->listeners_.hooks & (kHookCollisionStay | kHookTriggerStay))) continue;
        // Works on a copy, since a listener that ends contacts changes pairIds_ during the loop.
        // Ids freed meanwhile are caught by the alive test below.
        stayScratch_.assign(c->pairIds_.begin(), c->pairIds_.end());
        for (int id : stayScratch_) {
            Pair& p = pairs_[static_cast<size_t>(id)];
            if (!p.alive || p.touching == 0 || p.enterStep == step_) continue;
            bool sideA = p.a == c;
            // Stay goes to a side that has had its Enter and no Exit since.
            if (sideA ? p.enteredA : p.enteredB) DeliverSide(p, sideA, Kind::Stay, p.trigger, false, scratch_);
        }
    }
    if (!changed_.empty()) ProcessChanged();  // contacts the listeners ended
    // No list holds the freed ids any more, so NewPair may hand them out from here on.
    for (int id : pendingFree_) free_.push_back(id);
    pendingFree_.clear();
    // Drops cleared slots and colliders without pairs. Resetting loudListed_ lets NewPair list
    // such a collider again at its next contact.
    std::erase_if(loud_, [](Collider2D* c) {
        if (c && !c->pairIds_.empty()) return false;
        if (c) c->loudListed_ = false;
        return true;
    });
}

// Ends all pairs of a collider at once, sending the Exits still owed; toSelf says whether its own
// side hears them too. The other side is told either way.
void ContactTracker::Flush(Collider2D* collider, bool toSelf) {
    if (collider->loudListed_) {
        collider->loudListed_ = false;
        // The slot is cleared, not erased, because Deliver may be walking loud_ by index at this
        // moment.
        std::replace(loud_.begin(), loud_.end(), collider, static_cast<Collider2D*>(nullptr));
    }
    collider->listenRank_ = -1;  // ranked again when it comes back
    // A message of its own: this can run from inside a listener that is still reading scratch_.
    Collision2D msg;
    // FreePair takes the id out of pairIds_, so the list shrinks on each pass and the loop ends.
    while (!collider->pairIds_.empty()) {
        int id = collider->pairIds_.back();
        Pair& p = pairs_[static_cast<size_t>(id)];
        bool oursIsA = p.a == collider;
        // Passing false for oncePerStep has the listener lists compared in full, even if they were
        // already checked in this step.
        DeliverExit(p, p.trigger, oursIsA ? toSelf : true, oursIsA ? true : toSelf, msg, false);
        FreePair(id);
    }
}

}  // namespace pk
