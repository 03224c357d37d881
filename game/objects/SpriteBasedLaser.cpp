/*
 * Draws a beam from sprite pieces and fits its length to what a raycast hits. LateUpdate runs
 * Evaluate, which creates missing pieces, lays them out, optionally turns toward a target, casts
 * the ray and then either stretches the beam to the hit or resets it. The length found is stored
 * in maxLaserLength, which the next evaluation uses for its layout. Hits go to the listeners
 * through a routine that also spaces out the reports.
 */
#include "game/objects/SpriteBasedLaser.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SpriteBasedLaser, [](TypeBuilder<SpriteBasedLaser>& t) {
    t.Field("laserStartPiece", &SpriteBasedLaser::laserStartPiece)
        .Field("laserMiddlePiece", &SpriteBasedLaser::laserMiddlePiece)
        .Field("laserEndPiece", &SpriteBasedLaser::laserEndPiece)
        .Field("laserLineRendererArc", &SpriteBasedLaser::laserLineRendererArc)
        .Field("laserArcSegments", &SpriteBasedLaser::laserArcSegments)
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

// Returns an id that is not reused after removal, since the counter only goes up.
int SpriteBasedLaser::AddHitListener(LaserHitTriggerHandler handler) {
    listeners_.emplace_back(nextListener_, std::move(handler));
    return nextListener_++;
}

void SpriteBasedLaser::RemoveHitListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

// Pieces are only deactivated, not destroyed, so switching on again shows the same objects. Pieces
// not yet created are skipped, and Evaluate makes them once the laser is active.
void SpriteBasedLaser::SetLaserState(bool enabledStatus) {
    laserActive = enabledStatus;
    for (Ref<GameObject>* piece : {&startGoPiece, &middleGoPiece, &endGoPiece})
        if (GameObject* go = piece->Get()) go->SetActive(enabledStatus);
    if (LineRenderer* arc = laserLineRendererArc.Get()) arc->gameObject()->SetActive(enabledStatus);
    if (ParticleSystem* sparks = hitSparkParticleSystem.Get()) sparks->gameObject()->SetActive(enabledStatus);
}

void SpriteBasedLaser::OnEnable() { cached_ = true; }

// Evaluate overwrites maxLaserLength with each hit, so the scene's value is saved here for
// ResetToDefaults to restore.
void SpriteBasedLaser::Start() { startLaserLength = maxLaserLength; }

// An empty prefab name gives null, which callers treat as a beam without that piece. A new piece
// becomes a child with no local offset or turn, so it follows the laser's own rotation.
GameObject* SpriteBasedLaser::MakePiece(const std::string& prefab) {
    if (prefab.empty()) return nullptr;
    GameObject* go = engine().Instantiate(prefab, transform()->position(), transform()->rotation(), transform());
    if (go) {
        go->transform()->SetLocalPosition({0, 0});
        go->transform()->SetLocalRotation(0);
    }
    return go;
}

// Three frames out of every three: enough for a beam, and cheap.
void SpriteBasedLaser::LateUpdate() {
    // Evaluates on frames 0, 3, 6 and so on; the frames between keep the last layout.
    if (Time::frameCount() % 3 != 0 || !cached_ || !laserActive) return;
    Evaluate();
}

void SpriteBasedLaser::Evaluate() {
    if (!startGoPiece) {
        startGoPiece = Ref<GameObject>(MakePiece(laserStartPiece));
        // The width is measured once, when the start piece is made; the layout and the hit length
        // below both use it.
        if (GameObject* s = startGoPiece.Get())
            if (auto* sr = s->GetComponent<SpriteRenderer>()) startSpriteWidth = sr->bounds().size().x;
    }
    if (!middleGoPiece) middleGoPiece = Ref<GameObject>(MakePiece(laserMiddlePiece));
    if (GameObject* m = middleGoPiece.Get()) {
        Vec2 s = m->transform()->localScale();
        // For a length of 5 and a start width of 1 the scale is 4.2 and the local x is 2.75; the y
        // scale is kept.
        m->transform()->SetLocalScale({maxLaserLength - startSpriteWidth + 0.2f, s.y});
        m->transform()->SetLocalPosition({maxLaserLength * 0.5f + startSpriteWidth * 0.25f, lerpYValue});
    }
    if (GameObject* e = endGoPiece.Get()) e->transform()->SetLocalPosition({maxLaserLength + startSpriteWidth * 0.5f, 0});

    Vec2 origin = transform()->position();
    Vec2 dir = transform()->right();
    if (laserRotationEnabled && targetGo) {
        Vec2 d = targetGo->transform()->position() - origin;
        laserAngle = std::atan2(d.y, d.x);
        // Brings atan2's range to 0 up to a full turn, so straight down gives 270 degrees, not
        // -90.
        if (laserAngle < 0) laserAngle += 2 * kPi;
        float goal = laserAngle * kRad2Deg;
        if (lerpLaserRotation) {
            float cur = transform()->rotation();
            // Capped at 1 so that a long frame or a high turningRate lands on the goal instead of
            // passing it.
            float t = std::min(1.0f, Time::deltaTime() * turningRate);
            // DeltaAngle takes the short way round: from 350 toward 10 with t at 0.2, the turn is
            // +4, to 354.
            transform()->SetRotation(cur + math::DeltaAngle(cur, goal) * t);
            // Read again after the turn, so the ray follows the beam as drawn and not the final
            // aim.
            dir = transform()->right();
        } else {
            transform()->SetRotation(goal);
            dir = d.Normalized();
        }
    }
    // Comes after the aiming, so a laser that ignores collisions still turns but keeps its full
    // length.
    if (ignoreCollisions) {
        ResetToDefaults();
        return;
    }
    RaycastHit2D hit = Physics2D::Raycast(origin, dir, maxLaserRaycastDistance, mask);
    if (hit) {
        // Distance is measured from the pivot, and a quarter of the start width is added: a hit at
        // 4 with width 1 gives 4.25.
        maxLaserLength = Vec2::Distance(origin, hit.point) + startSpriteWidth * 0.25f;
        if (!endGoPiece) endGoPiece = Ref<GameObject>(MakePiece(laserEndPiece));
        if (ParticleSystem* sparks = hitSparkParticleSystem.Get()) {
            sparks->transform()->SetPosition(hit.point);
            sparks->enableEmission = true;
            sparks->gameObject()->SetActive(true);
        }
        // The length and sparks follow every evaluation, but reports wait until the last one's
        // interval is over.
        if (!waitingForTriggerTime) StartRoutine(HitReport({hit.point, hit.normal, hit.collider}));
    } else {
        ResetToDefaults();
    }
}

// Undoes what a hit set up: the end piece goes, the starting length returns and the sparks stop.
// Clearing the reference lets the next hit create a new end piece.
void SpriteBasedLaser::ResetToDefaults() {
    if (GameObject* e = endGoPiece.Get()) engine().Destroy(e);
    endGoPiece.Reset();
    maxLaserLength = startLaserLength;
    if (ParticleSystem* sparks = hitSparkParticleSystem.Get()) {
        sparks->enableEmission = false;
        sparks->gameObject()->SetActive(false);
    }
}

Routine SpriteBasedLaser::HitReport(LaserHit hit) {
    waitingForTriggerTime = true;
    // The loop walks a copy, so a listener removed by an earlier one during this report is still
    // called once more.
    auto now = listeners_;  // listeners may remove themselves
    for (auto& [id, fn] : now)
        if (fn) fn(hit);
    co_await WaitSeconds(collisionTriggerInterval);
    waitingForTriggerTime = false;
}

}  // namespace pk
