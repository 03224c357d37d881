#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerSettings.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class b2Body;
class b2World;

namespace pk {

class Collider2D;
class ContactTracker;
class Engine;
class GameObject;
class HingeJoint2D;
class Transform;
class Rigidbody2D;
struct PhysicsCounts;
struct WorldCounters;

struct RayHitRecord {
    Collider2D* collider;
    Vec2 point;
    Vec2 normal;
    float fraction;
};

// The Box2D world and its link to the scene. Each physics step it: moves bodies whose
// transform the game changed since the last step (kinematic bodies with a MovePosition get
// the velocity to arrive instead), steps Box2D, writes the bodies' poses back to their
// transforms, then delivers the contacts gathered during the step. Drag is Box2D's own
// linear/angular damping, whose formula is the usual game drag (v *= 1 / (1 + dt * drag)).
// Queries see bodies where the last step left them (SyncTransforms applies game moves now).
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The world of engine's objects: its steps read that engine's change counts.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds a world to the engine with content/layers.json applied (and the engine told the
    // layer names), when the file exists. Throws SceneError on a malformed file.
    static PhysicsWorld& Install(Engine& engine);

    const char* Name() const override { return "Physics"; }
    void FixedStep(Engine& engine) override;
    // One step of dt seconds (FixedStep passes the engine's fixed step).
    void Step(float dt);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    void ApplyLayers(const LayerSettings& settings);
    const LayerSettings& layers() const { return layers_; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !layers_.Collides(layerA, layerB); }
    // Until undone or either collider is destroyed; contacts between them end at the next step.
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    // Layers, per-pair ignores: what Box2D asks before two colliders may touch.
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;

    // Closest hit along the ray (distance may be infinite); rays that start inside a
    // collider do not hit it.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
    // Every collider along the ray, nearest first, into out; returns the count.
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& out);
    Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask);
    int OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out);
    Collider2D* OverlapPoint(Vec2 point, int layerMask);

    // Builds pending colliders and joints now (queries and the step do this themselves).
    void SyncStructure();
    // Moves bodies to transforms the game changed since the last step, now.
    void SyncTransforms();

    // Told right before and after b2World::Step, so a benchmark can time the solver's share
    // of a step. Null (the default) costs a test of a pointer.
    class SolverProbe {
    public:
        virtual ~SolverProbe() = default;
        virtual void SolverBegin() = 0;
        virtual void SolverEnd() = 0;
    };
    void SetSolverProbe(SolverProbe* probe) { solverProbe_ = probe; }

    b2World& box2d() { return *world_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int touchingPairCount() const;
    long stepCount() const { return steps_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class HingeJoint2D;
    class Filter;
    class Goodbye;

    // What each step reads of a body, kept together so the step walks memory in order.
    struct BodyRec {
        Rigidbody2D* rb;
        b2Body* body;
        Transform* t;
        unsigned version;  // the transform's, when the body last matched it
        int depth;         // of the object in the hierarchy
        Vec2 lastPos;      // the pose last written to the transform
        float lastAngle;
    };
    // The same for colliders: layer and the component lists their listeners came from.
    struct ColliderRec {
        Collider2D* c;
        const GameObject* go;
        const GameObject* bodyGo;  // the body's object when it is another one
        const void* beginA;
        const void* endA;
        const void* beginB;
        const void* endB;
        unsigned long generation;
        int layer;
        bool loud;  // has contact listeners
    };

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    // The body was moved through the Rigidbody2D: its transform already matches.
    void Resynced(Rigidbody2D* rb);
    // The body's type or simulated flag changed.
    void BodyStateChanged() { movingDirty_ = true; }
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool toSelf);
    void MarkDirty(Collider2D* c);
    void ForgetCollider(Collider2D* c);
    void AddJoint(HingeJoint2D* j);
    void RemoveJoint(HingeJoint2D* j);
    void JointsChanged() { jointsDirty_ = true; }

    void Attach(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void Unlink(Collider2D* c);
    Rigidbody2D* FindBodyFor(const Collider2D* c) const;
    void Refilter(Collider2D* c);
    void SyncMoved(float dt);
    void CheckColliders();
    void WriteBack();
    void SortBodies();
    void Reindex();
    void ListMoving();
    b2Body* GroundBody();
    bool Passes(const Collider2D* c, int layerMask) const;

    // The engine's, which outlive its systems.
    const WorldCounters& counters_;
    const PhysicsCounts& partCounts_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbye> goodbye_;
    LayerSettings layers_;
    std::vector<BodyRec> bodies_;   // deepest objects first, so parents write last
    std::vector<uint32_t> moving_;  // of bodies_: those neither static nor switched off
    bool movingDirty_ = true;
    std::vector<ColliderRec> colliders_;        // every attached collider
    std::vector<Rigidbody2D*> movers_;          // with a pending MovePosition / MoveRotation
    std::vector<Collider2D*> staticColliders_;  // on bodies of their own
    std::vector<Collider2D*> offsetColliders_;  // on another object than their body's
    std::vector<Collider2D*> dirty_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> ignored_;
    std::vector<RayHitRecord> rayScratch_;  // reused by queries, which call no game code
    std::vector<Collider2D*> overlapScratch_;
    SolverProbe* solverProbe_ = nullptr;
    // What CheckColliders last saw, so a step where nothing changed skips its full pass.
    std::vector<Collider2D*> listening_;  // colliders with contact listeners, collider order
    unsigned long checkedParts_ = ~0ul, checkedStructure_ = ~0ul, checkedWatched_ = ~0ul, checkedParents_ = ~0ul;
    bool collidersChanged_ = true;
    const std::vector<Collider2D*> noColliders_;
    std::vector<BodyRec> noBodies_;
    b2Body* ground_ = nullptr;
    b2Body* destroyingBody_ = nullptr;  // while Box2D says goodbye to its joints
    bool orderDirty_ = false;
    bool jointsDirty_ = false;
    bool queriesHitTriggers_ = true;
    long steps_ = 0;
};

}  // namespace pk
