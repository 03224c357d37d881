#pragma once
#include <limits>
#include <vector>

#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace pk {

class PhysicsWorld;

// Queries and settings of the running engine's PhysicsWorld. Without one they find nothing
// and change nothing (with one warning).
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every layer except "Ignore Raycast".
    static int DefaultRaycastLayers();

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers());
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers());
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    // Whether queries report trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Moves bodies to transforms the game changed since the last step, now.
    static void SyncTransforms();

    static PhysicsWorld* World();
};

}  // namespace pk
