#include "game/objects/tia.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/objects/RopeMove.hpp"

namespace pk {

PK_REGISTER_COMPONENT(tia, [](TypeBuilder<tia>& t) {
    t.Field("maxReflections", &tia::maxReflections)
        .Field("direction", &tia::direction)
        .Field("defaultRayDistance", &tia::defaultRayDistance)
        .RequireComponent<LineRenderer>("no LineRenderer on its object to draw the beam with");
});

namespace {
constexpr float kMirrorLift = 0.0001f;  // off the mirror's face, so the next ray does not hit it again

Vec2 Reflect(Vec2 d, Vec2 normal) { return d - normal * (2 * Vec2::Dot(d, normal)); }

// Light goes through trigger areas (coins, checkpoints, zones): only solid things stop it.
RaycastHit2D FirstSolid(Vec2 origin, Vec2 dir, float reach) {
    for (const RaycastHit2D& h : Physics2D::RaycastAll(origin, dir, reach, kAllLayers))
        if (!h.collider->isTrigger()) return h;
    return {};
}
}  // namespace

void tia::Start() {
    startPoint = transform()->position();
    Points.clear();
    lr = Ref<LineRenderer>(GetComponent<LineRenderer>());
}

// A beam switched off lights nothing; another beam still on the receiver lights it again
// in its next Update.
void tia::OnDisable() {
    if (RopeMove* r = ropeMove.Get()) r->move = false;
}

void tia::Update() {
    auto reach = static_cast<float>(defaultRayDistance);
    currentReflections = 0;
    Points.clear();
    Points.push_back(startPoint);
    reached_ = nullptr;
    RaycastHit2D hit = FirstSolid(startPoint, direction, reach);
    if (hit)
        Follow(startPoint, hit);
    else
        Points.push_back(startPoint + direction.Normalized() * Infinity);  // on into the distance, the way it was cast

    // Lit only while the beam ends on it: a receiver the beam left (for a wall, open space or
    // a run of mirrors too long) goes dark, unless another beam lights it this frame.
    long frame = Time::frameCount();
    if (RopeMove* before = ropeMove.Get(); before && before != reached_ && before->litFrame != frame)
        before->move = false;
    if (reached_) {
        reached_->move = true;
        reached_->litFrame = frame;
        ropeMove = Ref<RopeMove>(reached_);
    }

    if (LineRenderer* line = lr.Get()) {
        line->SetPositionCount(static_cast<int>(Points.size()));
        for (size_t i = 0; i < Points.size(); ++i) line->SetPosition(i, Points[i]);
    }
}

void tia::Follow(Vec2 origin, const RaycastHit2D& firstHit) {
    auto reach = static_cast<float>(defaultRayDistance);
    RaycastHit2D hit = firstHit;
    while (true) {
        if (maxReflections < currentReflections) return;
        Points.push_back(hit.point);
        currentReflections += 1;
        if (!hit.collider->CompareTag("guong")) {
            if (hit.collider->CompareTag("pos")) reached_ = hit.collider->GetComponentInParent<RopeMove>();
            return;
        }
        Vec2 d = Reflect((hit.point - origin).Normalized(), hit.normal);
        RaycastHit2D next = FirstSolid(hit.point + d * kMirrorLift, d, reach);
        if (!next) {
            Points.push_back(hit.point + d * reach);
            return;
        }
        origin = hit.point;
        hit = next;
    }
}

}  // namespace pk
