#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace pk {

class Collider2D;
class Component;
struct PhysicsCounts;

// Touching collider pairs. Box2D's begin/end callbacks only update this table and queue the
// pairs that changed; after the step Deliver gives those their Enter or Exit, and a Stay to
// the colliders that have listeners. A collider that goes away gets its Exits at once
// (Flush), while both sides still exist. Pairs nobody listens to cost nothing per step.
class ContactTracker : public b2ContactListener {
public:
    static constexpr int kTrackedContacts = 4;
    static constexpr int kEnterPoints = 4;

    // counts: the world's, which outlives the tracker.
    explicit ContactTracker(const PhysicsCounts& counts);
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Before a step: checks the collider's listeners (true when it has some).
    bool Refresh(Collider2D* c);
    // Every collider's listener list was checked before this step (CheckColliders): the
    // coming delivery may use the lists it holds.
    void TrustListeners() { trustedStep_ = step_ + 1; }
    // The colliders with listeners, in the order their Stays go out (CheckColliders' full
    // pass): ranks them, and lists those that touch something already.
    void SetListening(const std::vector<Collider2D*>& listening);
    // After the step: Enters and Exits, and Stays to the listening colliders that touch
    // something. A step costs nothing for listeners without contacts.
    void Deliver();
    // The collider leaves the world (its fixtures are gone): Exit for every pair that had its
    // Enter; to its own side too only when toSelf.
    void Flush(Collider2D* collider, bool toSelf);
    int PairCount() const;
    bool Touching(const Collider2D* a, const Collider2D* b) const;
    // A physics component is being freed: listener lists keyed on its world's component
    // lists may be stale. One never given to an object was in no list and changes nothing.
    static void PartRemoved(const Component& part);

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int touching = 0;
        int trackedCount = 0;
        long enterStep = -1;  // the delivery that gave its Enter
        bool alive = false;
        bool queued = false;  // in changed_
        bool trigger = false;
        bool enteredA = false;  // side a was given its Enter (and is owed an Exit)
        bool enteredB = false;
        bool enterPending = false;
        bool kindChanged = false;  // became (or stopped being) a trigger pair while apart
        bool oldTrigger = false;
        bool pointsKept = false;  // enterPoints hold the points of a contact already gone
        b2Contact* tracked[kTrackedContacts] = {};
        Vec2 enterRelVel;  // b's velocity minus a's, as they met
        int enterPointCount = 0;
        ContactPoint2D enterPoints[kEnterPoints];  // normal from a toward b
    };

    // The collider's cached listener list, checked at most once per delivery.
    const std::vector<Ref<Component>>& Listeners(Collider2D* c, bool oncePerStep);
    const std::vector<Ref<Component>>& ListenersOf(Collider2D* c) const;
    int FindPair(const Collider2D* a, const Collider2D* b) const;
    int NewPair(Collider2D* a, Collider2D* b);
    void FreePair(int id);
    void Queue(Pair& p, int id);
    void KeepPoints(Pair& p, b2Contact* c);
    void ProcessChanged();
    // Calls one side's listeners; false when the pair went away meanwhile.
    bool DeliverSide(Pair& p, bool sideA, Kind kind, bool trigger, bool entering, Collision2D& msg,
                     bool oncePerStep = true);
    // Exit to the sides that had their Enter (and are asked for); clears their Enter.
    bool DeliverExit(Pair& p, bool trigger, bool toA, bool toB, Collision2D& msg, bool oncePerStep = true);
    void FillContacts(const Pair& p, bool sideA, bool entering, Collision2D& msg) const;

    const PhysicsCounts& counts_;
    std::vector<Pair> pairs_;
    std::vector<int> free_;
    std::vector<int> pendingFree_;  // freed but maybe still queued: reusable after Deliver
    std::vector<int> changed_;
    std::vector<int> stayScratch_;
    // Listening colliders with contacts (a slot is cleared when its collider leaves), in
    // rank order unless loudUnsorted_; one that lost all its contacts drops out in Deliver.
    std::vector<Collider2D*> loud_;
    bool loudUnsorted_ = false;
    long step_ = 0;
    long trustedStep_ = -1;
    Collision2D scratch_;
};

}  // namespace pk
