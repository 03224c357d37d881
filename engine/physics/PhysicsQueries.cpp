// Ray casts and overlap tests of PhysicsWorld.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/internal/PhysicsInternal.hpp"

namespace pk {

namespace {
// Longer rays (an infinite distance) are cut here; far beyond any level.
constexpr float kMaxRayDistance = 1e5f;

// length is the ray really cast, asked the distance the caller gave. With asked 200000 the ray is
// cut to 100000, so a Box2D fraction of 0.5 gives distance 50000 and fraction 0.25. For an
// infinite ray the fraction stays relative to the cut length.
RaycastHit2D MakeHit(const RayHitRecord& r, float length, float asked) {
    RaycastHit2D h;
    Collider2D* c = r.collider;
    float fraction = r.fraction;
    h.collider = c;
    h.point = r.point;
    h.normal = r.normal;
    h.distance = fraction * length;
    h.fraction = std::isfinite(asked) ? h.distance / asked : fraction;
    h.rigidbody = c->attachedRigidbody();
    // A collider that belongs to a body reports the body's transform, which may be on another
    // object than the collider.
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    return h;
}

// Records the hits that pass the filter and steers Box2D through its return value. It writes into
// the caller's vector, and the filters passed in hold references to the query's arguments, so it
// must not outlive the query.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(bool all, std::function<bool(const Collider2D*)> passes, std::vector<RayHitRecord>& hits)
        : all_(all), passes_(std::move(passes)), hits_(hits) {
        hits_.clear();
    }
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !passes_(c)) return -1;  // look through it
        hits_.push_back({c, FromB2(point), FromB2(normal), fraction});
        return all_ ? 1.0f : fraction;  // all: keep going; closest: clip the ray here
    }

private:
    bool all_;
    std::function<bool(const Collider2D*)> passes_;
    std::vector<RayHitRecord>& hits_;
};
}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    // Brings pending structural changes into the Box2D world before the ray looks at it.
    SyncStructure();
    Vec2 dir = direction.Normalized();
    float length = std::isfinite(distance) ? std::min(distance, kMaxRayDistance) : kMaxRayDistance;
    // Box2D cannot cast a ray of no length, so a zero direction or a distance of zero or less is a
    // miss.
    if (dir.SqrLength() == 0 || !(length > 0)) return {};
    RayCollector cb(
        false, [&](const Collider2D* c) { return Passes(c, layerMask); }, rayScratch_);
    world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    if (rayScratch_.empty()) return {};
    // Box2D does not visit fixtures in order of distance, so farther hits may have been recorded
    // before the ray was clipped to a nearer one.
    auto best = std::min_element(rayScratch_.begin(), rayScratch_.end(),
                                 [](auto& x, auto& y) { return x.fraction < y.fraction; });
    return MakeHit(*best, length, distance);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& out) {
    // Cleared before the early return, so a miss never leaves results of an earlier call in out.
    out.clear();
    SyncStructure();
    Vec2 dir = direction.Normalized();
    float length = std::isfinite(distance) ? std::min(distance, kMaxRayDistance) : kMaxRayDistance;
    if (dir.SqrLength() == 0 || !(length > 0)) return 0;
    RayCollector cb(
        true, [&](const Collider2D* c) { return Passes(c, layerMask); }, rayScratch_);
    world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    // The sort has to come before the loop below, which keeps the first hit it meets for each
    // collider. With X at 0.2 and 0.6 and Y at 0.4, out becomes X at 0.2, then Y at 0.4.
    std::sort(rayScratch_.begin(), rayScratch_.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    for (auto& h : rayScratch_) {
        // One hit per collider (a collider may be several fixtures): its nearest.
        bool seen =
            std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& o) { return o.collider == h.collider; });
        if (!seen) out.push_back(MakeHit(h, length, distance));
    }
    return static_cast<int>(out.size());
}

namespace {
// Does the exact test for fixtures whose bounding boxes Box2D found near the probe. ReportFixture
// returns true to go on with the search and false to end it.
class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(const b2Shape* probe, const b2Transform& probeXf, std::function<bool(const Collider2D*)> passes,
                     bool firstOnly, std::vector<Collider2D*>& out)
        : probe_(probe), probeXf_(probeXf), passes_(std::move(passes)), firstOnly_(firstOnly), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !passes_(c)) return true;
        // A collider made of several fixtures is listed once; checking here also saves the exact
        // test.
        if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        const b2Shape* shape = f->GetShape();
        bool hit = false;
        // A chain has one child per segment, and b2TestOverlap takes one child at a time.
        // TestPoint asks the whole shape, and since a chain has no inside, a point does not hit
        // it.
        for (int i = 0; i < shape->GetChildCount() && !hit; ++i)
            hit = probe_ ? b2TestOverlap(probe_, 0, shape, i, probeXf_, f->GetBody()->GetTransform())
                         : f->TestPoint(probeXf_.p);
        if (!hit) return true;
        out_.push_back(c);
        return !firstOnly_;
    }

private:
    const b2Shape* probe_;  // null: a point test at probeXf_.p
    b2Transform probeXf_;
    std::function<bool(const Collider2D*)> passes_;
    bool firstOnly_;
    std::vector<Collider2D*>& out_;
};
}  // namespace

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    SyncStructure();
    // Written this way round so that NaN is refused along with negative values; a radius of 0 is
    // allowed.
    if (!(radius >= 0)) return 0;
    b2CircleShape circle;
    // The circle sits at its own origin and xf carries it to center.
    circle.m_p.SetZero();
    circle.m_radius = radius;
    b2Transform xf(ToB2(center), b2Rot(0));
    OverlapCollector cb(
        &circle, xf, [&](const Collider2D* c) { return Passes(c, layerMask); }, false, out);
    // The box merely picks candidates: center (3, 1) with radius 2 gives (1, -1) to (5, 3). A
    // fixture that reaches only a corner of it is dropped by the collector's exact test.
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{radius, radius});
    box.upperBound = ToB2(center + Vec2{radius, radius});
    world_->QueryAABB(&cb, box);
    return static_cast<int>(out.size());
}

// Stops at the first collider that overlaps, in the order Box2D visits them, which need not be the
// one nearest to center.
Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
    // This buffer is shared with OverlapPoint and reused between calls, so it is emptied before
    // each search.
    std::vector<Collider2D*>& found = overlapScratch_;
    found.clear();
    SyncStructure();
    if (!(radius >= 0)) return nullptr;
    b2CircleShape circle;
    circle.m_p.SetZero();
    circle.m_radius = radius;
    b2Transform xf(ToB2(center), b2Rot(0));
    OverlapCollector cb(
        &circle, xf, [&](const Collider2D* c) { return Passes(c, layerMask); }, true, found);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{radius, radius});
    box.upperBound = ToB2(center + Vec2{radius, radius});
    world_->QueryAABB(&cb, box);
    return found.empty() ? nullptr : found.front();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
    std::vector<Collider2D*>& found = overlapScratch_;
    found.clear();
    SyncStructure();
    b2Transform xf(ToB2(point), b2Rot(0));
    OverlapCollector cb(
        nullptr, xf, [&](const Collider2D* c) { return Passes(c, layerMask); }, true, found);
    b2AABB box;
    // A tiny box around the point is enough to find candidates; the exact test uses the point
    // itself, so the margin does not widen the result.
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
    world_->QueryAABB(&cb, box);
    return found.empty() ? nullptr : found.front();
}

}  // namespace pk
