/*
 * Offers the physics world of the current engine through static calls. World() looks it up afresh
 * on each call, so no pointer outlives a change of engine. When there is none, queries return
 * empty results, setters do nothing and getters return a neutral value.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace pk {

PhysicsWorld* Physics2D::World() {
    PhysicsWorld* w = Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
    // The flag is static and never reset, so the warning appears once per process, even if another
    // engine without a world runs later.
    static bool warned = false;
    if (!w && !warned) {
        warned = true;
        Log::Warning("Physics2D: the engine has no PhysicsWorld; queries find nothing");
    }
    return w;
}

// With "Ignore Raycast" at layer 2 the result is ~4, every bit but bit 2. If the name is unknown,
// no layer is left out. As a default argument this is worked out again at each call that omits the
// mask.
int Physics2D::DefaultRaycastLayers() {
    int ignore = LayerMask::NameToLayer("Ignore Raycast");
    return ignore >= 0 && ignore < 32 ? ~(1 << ignore) : kAllLayers;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld* w = World();
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    // The count returned by the world is dropped, as the size of out gives the same number.
    if (PhysicsWorld* w = World()) w->RaycastAll(origin, direction, distance, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    PhysicsWorld* w = World();
    return w ? w->OverlapCircle(center, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* w = World()) w->OverlapCircleAll(center, radius, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    PhysicsWorld* w = World();
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

// Null colliders, or the same one twice, change nothing.
void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreCollision(a, b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

// Zero without a world, which a caller cannot tell from gravity set to zero.
Vec2 Physics2D::gravity() {
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

// True without a world, to match the default setting.
bool Physics2D::queriesHitTriggers() {
    PhysicsWorld* w = World();
    return !w || w->queriesHitTriggers();
}

void Physics2D::SetQueriesHitTriggers(bool on) {
    if (PhysicsWorld* w = World()) w->SetQueriesHitTriggers(on);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace pk
