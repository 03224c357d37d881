/*
 * Keeps a tree of 2D transforms that store only local values and work out world values by walking
 * up the parents on each request. Setters for world values convert back to local ones through the
 * parent. Changes to a pose or parent end in Touch, which gives the transform and everything below
 * it new version numbers from the world's shared counter, so pollers can notice a move by
 * comparing versions.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/WorldCounters.hpp"

namespace pk {

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The product applies o first and then this one, so a parent's matrix stands on the left.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A matrix that cannot be inverted, for example with a scale of 0, gives the identity, so
    // InverseTransformPoint then returns its input unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamping follows the erase, so the limit is the number of siblings left. Moving A to 9 in A,
    // B, C clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Takes the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path returns this transform, and a missing part returns null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of loops, which the walks up the
    // parents and Touch's recursion need in order to end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose has to be read before the parent changes, as it is computed through the old
    // one.
    Vec2 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    ++world_->parentChanges;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            Vec2 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 3 becomes 2 locally; a parent scale of 0
            // cannot be divided by, so the world value is kept.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
            localRotation_ = wr - parent_->rotation();
            localPosition_ = parent_->InverseTransformPoint(wp);
        } else {
            localScale_ = ws;
            localRotation_ = wr;
            localPosition_ = wp;
        }
    }
    Touch();
    owner_->OnParentChanged();
}

void Transform::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec2 s) {
    localScale_ = s;
    Touch();
}

Affine Transform::LocalToWorld() const {
    Affine m = Affine::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* p = parent_; p; p = p->parent_)
        m = Affine::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
    return m;
}

Vec2 Transform::position() const {
    // A transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    if (!parent_) return localPosition_;
    return parent_->LocalToWorld().Apply(localPosition_);
}

float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

// Multiplies the scales axis by axis and ignores rotations between the levels, unlike
// LocalToWorld.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

void Transform::SetPosition(Vec2 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    Touch();
}

void Transform::Touch() {
    // With the counter at 7, this transform gets 8 and its first child 9.
    version_ = ++world_->transformVersion;
    if (watched_) ++world_->watchedChanges;
    for (Transform* c : children_) c->Touch();
}

}  // namespace pk
