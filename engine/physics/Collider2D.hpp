#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/ShapePaths.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace pk {

class PhysicsWorld;
class Rigidbody2D;

// Receives the Box2D shapes a collider is made of, in the coordinates of its body.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void Add(const b2Shape& shape) = 0;
};

// Components on a collider's object (and its body's object) that hear its contacts, kept
// between steps and rebuilt only when those objects' component lists change.
struct ListenerCache {
    std::vector<Ref<Component>> list;
    const GameObject* objA = nullptr;
    const GameObject* objB = nullptr;
    const void* beginA = nullptr;
    const void* endA = nullptr;
    const void* beginB = nullptr;
    const void* endB = nullptr;
    unsigned long generation = 0;
    unsigned hooks = 0;  // of the listed components together: whether any wants Stays
    bool valid = false;
};

// Base of every 2D collider. It moves with the nearest enabled Rigidbody2D on its object or
// a parent; without one it sits on a static body of its own at its object's pose. Shapes
// follow the object's scale (and its pose relative to the body). The Box2D fixtures exist
// while the collider is enabled on an active object; changes apply at the next physics step
// or query.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World box around the collider's shapes (empty at the object's position when it has none).
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 point) const;
    // Touching now (triggers count), as of the last physics step.
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Emits the collider's shapes; toBody maps the collider object's local space to its body.
    virtual void BuildShapes(const Affine& toBody, ShapeSink& out) = 0;
    // The shape's parameters changed: rebuild at the next physics step or query.
    void ShapeChanged();
    template <class T>
    static void ReflectBase(TypeBuilder<T>& t);

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody2D;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rb_ = nullptr;  // the body's component, or nullptr for an own static body
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    bool registered_ = false;    // known to the world (enabled on an active object)
    bool dirty_ = false;         // queued for (re)building
    bool offsetListed_ = false;  // on a different object than its body's
    std::vector<b2Fixture*> fixtures_;
    std::vector<int> pairIds_;  // contact pairs it takes part in
    ListenerCache listeners_;
    long listenStep_ = -1;     // delivery step its listener list was last checked
    int listenRank_ = -1;      // its place among the listening colliders, -1 if it has none
    bool loudListed_ = false;  // in the tracker's list of listeners with contacts
    Affine builtToBody_;
    unsigned syncedVersion_ = 0;  // static and offset colliders: of their transform
    int rec_ = -1;                // its entry in the world's collider list
    int ignoreCount_ = 0;         // Physics2D::IgnoreCollision entries naming it

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

template <class T>
void Collider2D::ReflectBase(TypeBuilder<T>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger_);
    t.Field("offset", &Collider2D::offset_);
    t.Field("friction", &Collider2D::friction_);
    t.Field("bounciness", &Collider2D::bounciness_);
    t.Check([](const T& c, LinkProblems& out) {
        const Collider2D& base = c;
        if (!shapes::WithinExtent({base.offset_}))
            out.Add("offset", "an offset lies within " + std::to_string(static_cast<int>(shapes::kMaxShapeExtent)) +
                                  " units of the object");
    });
}

}  // namespace pk
