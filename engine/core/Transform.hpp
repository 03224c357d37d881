#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace pk {

class GameObject;
struct WorldCounters;

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine TRS(Vec2 t, float degrees, Vec2 s);
    Affine operator*(const Affine& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const;
};

// Position, rotation (degrees, counter-clockwise) and scale relative to the parent, with an
// ordered list of children (the game addresses children by index). Every transform is its
// object's, and counts its changes in that object's world.
class Transform {
public:
    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Find(std::string_view path) const;  // "Child/Grandchild"
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Keeps the world pose when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);

    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    void Translate(Vec2 delta) { SetPosition(position() + delta); }

    Affine LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    Vec2 right() const { return Vec2::Rotate({1, 0}, rotation()); }
    Vec2 up() const { return Vec2::Rotate({0, 1}, rotation()); }

    // Bumped on every change of this transform or an ancestor's (to a number no other
    // transform of the world has had); the physics layer uses it to tell when the game moved
    // an object so its body follows.
    unsigned version() const { return version_; }
    // A watched transform (one whose changes some system polls for, like a static collider's)
    // also counts its changes in WorldCounters::watchedChanges, shared by all of the world:
    // while that stands still, no watched transform moved and the poll can be skipped.
    // Changes of parent count in WorldCounters::parentChanges.
    void Watch() { watched_ = true; }

private:
    Transform(GameObject* owner, WorldCounters& world) : owner_(owner), world_(&world) {}
    void Touch();
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    unsigned version_ = 0;
    bool watched_ = false;
    // Its object's world's counters, beside what Touch writes, so a move reads no other
    // cache line.
    WorldCounters* world_;
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
};

}  // namespace pk
