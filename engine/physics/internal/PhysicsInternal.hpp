#pragma once
// Small helpers shared by the physics module's own sources.
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The rigid pose (position, rotation) of a transform, as the body that follows it sits.
inline Affine RigidPose(const Transform& t) { return Affine::TRS(t.position(), t.rotation(), {1, 1}); }

inline bool NearlyEqual(const Affine& a, const Affine& b, float eps = 1e-5f) {
    return std::fabs(a.a - b.a) <= eps && std::fabs(a.b - b.b) <= eps && std::fabs(a.c - b.c) <= eps &&
           std::fabs(a.d - b.d) <= eps && std::fabs(a.tx - b.tx) <= eps && std::fabs(a.ty - b.ty) <= eps;
}

inline int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Layers outside 0..31 count as Default.
inline int SafeLayer(const GameObject* go) {
    int l = go->layer();
    return l >= 0 && l < 32 ? l : 0;
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

}  // namespace pk
