/*
 * Draws a beam from start, middle and end sprites along the laser's local x axis, with an optional
 * flickering arc and sparks. LateUpdate runs Evaluate on every third frame while the laser is
 * active: it creates missing pieces, lays them out by the last known length, aims and casts a ray.
 * A hit sets the new length, places the end and the sparks and goes to Report; a miss, or
 * ignoreCollisions, returns the beam to its full length through ResetToDefaults.
 */
#include "game/objects/SpriteBasedLaser.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/objects/RandomPositionMover.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SpriteBasedLaser, [](TypeBuilder<SpriteBasedLaser>& t) {
    t.Field("laserStartPiece", &SpriteBasedLaser::laserStartPiece)
        .Field("laserMiddlePiece", &SpriteBasedLaser::laserMiddlePiece)
        .Field("laserEndPiece", &SpriteBasedLaser::laserEndPiece)
        .Field("laserLineRendererArc", &SpriteBasedLaser::laserLineRendererArc)
        .Field("laserArcSegments", &SpriteBasedLaser::laserArcSegments)
        .Field("laserOscillationPositionerScript", &SpriteBasedLaser::laserOscillationPositionerScript)
        .Field("oscillateLaser", &SpriteBasedLaser::oscillateLaser)
        .Field("maxLaserLength", &SpriteBasedLaser::maxLaserLength)
        .Field("oscillationSpeed", &SpriteBasedLaser::oscillationSpeed)
        .Field("laserActive", &SpriteBasedLaser::laserActive)
        .Field("ignoreCollisions", &SpriteBasedLaser::ignoreCollisions)
        .Field("targetGo", &SpriteBasedLaser::targetGo)
        .Field("hitSparkParticleSystem", &SpriteBasedLaser::hitSparkParticleSystem)
        .Field("laserArcMaxYDown", &SpriteBasedLaser::laserArcMaxYDown)
        .Field("laserArcMaxYUp", &SpriteBasedLaser::laserArcMaxYUp)
        .Field("maxLaserRaycastDistance", &SpriteBasedLaser::maxLaserRaycastDistance)
        .Field("laserRotationEnabled", &SpriteBasedLaser::laserRotationEnabled)
        .Field("lerpLaserRotation", &SpriteBasedLaser::lerpLaserRotation)
        .Field("turningRate", &SpriteBasedLaser::turningRate)
        .Field("collisionTriggerInterval", &SpriteBasedLaser::collisionTriggerInterval)
        .Field("mask", &SpriteBasedLaser::mask)
        .Field("useArc", &SpriteBasedLaser::useArc)
        .Field("oscillationThreshold", &SpriteBasedLaser::oscillationThreshold);
});

int SpriteBasedLaser::AddHitListener(LaserHitTriggerHandler handler) {
    // The list is copied and replaced, never changed in place, so a handler may add or remove
    // listeners while Report is walking the old one.
    auto next = listeners_ ? std::make_shared<Listeners>(*listeners_) : std::make_shared<Listeners>();
    next->emplace_back(nextListener_, std::move(handler));
    listeners_ = std::move(next);
    return nextListener_++;
}

void SpriteBasedLaser::RemoveHitListener(int id) {
    if (!listeners_) return;
    // Since a running Report keeps its own list, a handler removed in the middle of one may still
    // be called in that round.
    auto next = std::make_shared<Listeners>(*listeners_);
    std::erase_if(*next, [id](auto& p) { return p.first == id; });
    listeners_ = std::move(next);
}

void SpriteBasedLaser::SetLaserState(bool enabledStatus) {
    laserActive = enabledStatus;
    // Pieces are hidden rather than destroyed, so switching back on shows the same ones; those not
    // yet made are skipped.
    for (Ref<GameObject>* piece : {&startGoPiece, &middleGoPiece, &endGoPiece})
        if (GameObject* go = piece->Get()) go->SetActive(enabledStatus);
    ShowArc(enabledStatus);
    if (ParticleSystem* sparks = hitSparkParticleSystem.Get()) sparks->gameObject()->SetActive(enabledStatus);
}

void SpriteBasedLaser::OnEnable() {
    cached_ = true;
    laserArcSegments = std::max(laserArcSegments, kMinArcVertices);
    if (LineRenderer* arc = laserLineRendererArc.Get()) arc->SetPositionCount(laserArcSegments);
}

void SpriteBasedLaser::Start() {
    // Saved because each hit overwrites maxLaserLength; ResetToDefaults needs the configured
    // length to get back to.
    startLaserLength = maxLaserLength;
    // The mover's own radius is replaced, so oscillationThreshold decides how far the wobble can
    // reach from its next pick on.
    if (RandomPositionMover* picker = laserOscillationPositionerScript.Get()) picker->radius = oscillationThreshold;
}

void SpriteBasedLaser::LateUpdate() {
    // The pending report ends by the clock rather than by a routine, so a laser switched off
    // or deactivated in the middle of the wait reports again once it is back.
    if (waitingForTriggerTime && Time::time() >= reportUntil_) waitingForTriggerTime = false;
    // Every third frame: enough for a beam, and cheap.
    if (Time::frameCount() % 3 != 0 || !cached_ || !laserActive) return;
    Evaluate();
}

// Makes a child of the laser, zeroed in local space so that it turns with the beam. An empty name
// or a failed creation gives null, and the beam is then drawn without that piece.
GameObject* SpriteBasedLaser::MakePiece(const std::string& prefab) {
    if (prefab.empty()) return nullptr;
    GameObject* go = engine().Instantiate(prefab, transform()->position(), transform()->rotation(), transform());
    if (go) {
        go->transform()->SetLocalPosition({0, 0});
        go->transform()->SetLocalRotation(0);
    }
    return go;
}

// Along the beam in the laser's own units, whichever way the laser is turned.
float SpriteBasedLaser::PieceWidth(GameObject* piece) const {
    auto* sr = piece ? piece->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    if (!sr) return 0;
    RenderSystem* rs = engine().GetSystem<RenderSystem>();
    // Dividing by the laser's own scale gives local units: a drawn size of 2, a piece scale of 3
    // and a laser scale of 1.5 give 4. The absolute value keeps the width positive when one of
    // them is mirrored.
    float scale = std::fabs(sr->transform()->lossyScale().x / transform()->lossyScale().x);
    return sr->DrawnSize(rs ? rs->context() : RenderContext{}).x * scale;
}

void SpriteBasedLaser::Evaluate() {
    // The start piece comes first because its width, measured only when it is made, enters the
    // offsets of the other pieces.
    if (!startGoPiece) {
        startGoPiece = Ref<GameObject>(MakePiece(laserStartPiece));
        startSpriteWidth = PieceWidth(startGoPiece.Get());
    }
    if (!middleGoPiece) middleGoPiece = Ref<GameObject>(MakePiece(laserMiddlePiece));
    LayOutPieces();

    Vec2 origin = transform()->position();
    // Aim may turn the laser itself. The pieces are its children and turn along, so laying them
    // out beforehand does no harm.
    Vec2 dir = Aim();
    // Without a cast the beam keeps its full configured length, shows no end piece or sparks and
    // reports nothing.
    if (ignoreCollisions) {
        ResetToDefaults();
        SetArcLength();
        SetArcVertices(0, false);
        return;
    }
    RaycastHit2D hit = Physics2D::Raycast(origin, dir, maxLaserRaycastDistance, mask);
    if (!hit) {
        ResetToDefaults();
        ShowArc(useArc);
        if (useArc) {
            SetArcLength();
            SetArcVertices(0, false);
        }
        return;
    }
    float distance = Vec2::Distance(origin, hit.point);
    // For a hit 6 units away and a start piece 0.8 wide the length becomes 6.2, which puts the end
    // piece at x = 6.2 + 0.4 = 6.6.
    maxLaserLength = distance + startSpriteWidth * 0.25f;
    if (!endGoPiece) {
        endGoPiece = Ref<GameObject>(MakePiece(laserEndPiece));
        // Straight to the new end, not at the emitter until the next evaluation.
        if (GameObject* e = endGoPiece.Get())
            e->transform()->SetLocalPosition({maxLaserLength + startSpriteWidth * 0.5f, lerpYValue});
    }
    if (ParticleSystem* sparks = hitSparkParticleSystem.Get()) {
        sparks->transform()->SetPosition(hit.point);
        sparks->enableEmission = true;
        sparks->gameObject()->SetActive(true);
    }
    ShowArc(useArc);
    if (useArc) {
        // Length first, so that a beam grown longer never draws its new vertices at the emitter.
        SetArcLength();
        SetArcVertices(distance, true);
    }
    // The wait holds back only the listeners; the beam itself has already been fitted to this hit.
    if (!waitingForTriggerTime) Report({hit.point, hit.normal, hit.collider});
}

// From the length of the previous evaluation; the cast below may change it.
void SpriteBasedLaser::LayOutPieces() {
    if (GameObject* m = middleGoPiece.Get()) {
        Vec2 s = m->transform()->localScale();
        // Only x is stretched, so the thickness stays: a length of 6.2 and a start width of 0.8
        // give a scale of 5.6.
        m->transform()->SetLocalScale({maxLaserLength - startSpriteWidth + 0.2f, s.y});
    }
    // Wobble places the pieces itself, so the straight layout below must not run after it.
    if (oscillateLaser && laserOscillationPositionerScript) {
        Wobble(maxLaserLength);
        return;
    }
    if (GameObject* m = middleGoPiece.Get())
        m->transform()->SetLocalPosition({maxLaserLength * 0.5f + startSpriteWidth * 0.25f, lerpYValue});
    if (GameObject* e = endGoPiece.Get())
        e->transform()->SetLocalPosition({maxLaserLength + startSpriteWidth * 0.5f, 0});
}

void SpriteBasedLaser::Wobble(float distance) {
    RandomPositionMover* picker = laserOscillationPositionerScript.Get();
    if (!picker) return;
    float goalY = picker->point().y;
    // Held to 1 at most, so a long frame lands on the goal instead of overshooting it.
    float f = std::clamp(Time::deltaTime() * oscillationSpeed, 0.0f, 1.0f);
    GameObject* start = startGoPiece.Get();
    GameObject* middle = middleGoPiece.Get();
    // Starting from the middle piece's present height makes each evaluation go on from the last:
    // toward 0.2 with f at 0.5, it goes from 0 to 0.1 and then to 0.15.
    float fromY = middle ? middle->transform()->localPosition().y : lerpYValue;
    lerpYValue = math::Lerp(fromY, goalY, f);
    if (start && middle) {
        Vec2 p = start->transform()->localPosition();
        start->transform()->SetLocalPosition({p.x, math::Lerp(p.y, goalY, f)});
        middle->transform()->SetLocalPosition({distance * 0.5f + startSpriteWidth * 0.25f, lerpYValue});
    }
    if (GameObject* e = endGoPiece.Get())
        e->transform()->SetLocalPosition({startSpriteWidth * 0.5f + distance, lerpYValue});
}

// Returns the direction for the ray and, when following a target, also turns the laser. Without a
// target or with rotation disabled, it is the laser's present right side.
Vec2 SpriteBasedLaser::Aim() {
    if (!laserRotationEnabled || !targetGo) return transform()->right();
    Vec2 d = targetGo->transform()->position() - transform()->position();
    laserAngle = std::atan2(d.y, d.x);
    // atan2 gives negative angles below the x axis; a full turn is added, so -90 degrees becomes
    // 270.
    if (laserAngle < 0) laserAngle += 2 * kPi;
    float goal = laserAngle * kRad2Deg;
    if (!lerpLaserRotation) {
        transform()->SetRotation(goal);
        return d.Normalized();
    }
    float cur = transform()->rotation();
    float t = std::clamp(Time::deltaTime() * turningRate, 0.0f, 1.0f);
    // Covers a share of what is left, so the turn slows near the goal: with 40 degrees to go and t
    // at 0.25 it turns 10, then 7.5.
    transform()->SetRotation(cur + math::DeltaAngle(cur, goal) * t);
    // The ray follows where the laser points now, not the target, so a beam still turning hits
    // what is really in front of it.
    return transform()->right();
}

void SpriteBasedLaser::ResetToDefaults() {
    if (GameObject* e = endGoPiece.Get()) engine().Destroy(e);
    // Emptying the link is what makes the next hit build a new end piece at its own place.
    endGoPiece.Reset();
    maxLaserLength = startLaserLength;
    if (ParticleSystem* sparks = hitSparkParticleSystem.Get()) {
        sparks->enableEmission = false;
        sparks->gameObject()->SetActive(false);
    }
}

void SpriteBasedLaser::Report(const LaserHit& hit) {
    waitingForTriggerTime = true;
    // Set before the handlers run, and even without listeners: with an interval of 0.25, a report
    // at 4.0 s holds back the next until 4.25 s.
    reportUntil_ = Time::time() + collisionTriggerInterval;
    // This copy of the pointer keeps the list alive if a handler replaces listeners_ during the
    // loop.
    std::shared_ptr<const Listeners> now = listeners_;
    if (!now) return;
    for (auto& [id, fn] : *now)
        if (fn) fn(hit);
}

void SpriteBasedLaser::ShowArc(bool on) {
    if (LineRenderer* arc = laserLineRendererArc.Get()) arc->SetEnabled(on);
}

// Vertex 0 stays where the scene put it (the emitter); the others flicker about the beam.
void SpriteBasedLaser::SetArcVertices(float endDistance, bool useHitPoint) {
    LineRenderer* arc = laserLineRendererArc.Get();
    if (!arc) return;
    // Seeded once, on first use, so the flicker takes a single number from the shared stream
    // however long it runs.
    if (!arcSeeded_) {
        arcRandom_.Seed(engine().random().NextU32());
        arcSeeded_ = true;
    }
    int n = std::max(laserArcSegments, kMinArcVertices);
    // The loop writes up to index n - 1, so the line must have at least n vertices first.
    if (arc->positionCount() < n) arc->SetPositionCount(n);
    auto t = static_cast<float>(Time::time());
    for (int i = 1; i < n; ++i) {
        // Drawn anew for each vertex on each call, so the heights jump about instead of gliding
        // along a smooth sine.
        float r = arcRandom_.Range(0.5f, 1.3f);
        float y = std::clamp(std::sin(t * r + static_cast<float>(i)), laserArcMaxYDown, laserArcMaxYUp);
        // Vertices stand 1.2 local units apart, so vertex 5 is at x = 6.
        arc->SetPosition(static_cast<size_t>(i), {static_cast<float>(i) * 1.2f, y});
    }
    // Pins the last vertex to the hit distance on the beam's axis, whatever the even spacing gave
    // it.
    if (useHitPoint) arc->SetPosition(static_cast<size_t>(n - 1), {endDistance, 0});
}

void SpriteBasedLaser::SetArcLength() {
    // One vertex per whole unit of length, with the fraction dropped: 7.9 gives 7, unless
    // kMinArcVertices is larger.
    int n = std::max(kMinArcVertices, static_cast<int>(std::fabs(std::trunc(maxLaserLength))));
    laserArcSegments = n;
    if (LineRenderer* arc = laserLineRendererArc.Get()) arc->SetPositionCount(n);
}

}  // namespace pk
