#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/LayerMask.hpp"

namespace pk {

class LineRenderer;
class ParticleSystem;
class RandomPositionMover;

// What a laser hit: passed to its listeners.
struct LaserHit {
    Vec2 point;
    Vec2 normal;
    Collider2D* collider = nullptr;
};

// A damaging beam drawn from three sprite pieces (start, stretched middle, end) whose length
// a ray cast decides: it stops at the first thing it meets, throws sparks there and reports
// the hit to its listeners at most once per collisionTriggerInterval. Optionally a flickering
// arc runs along it and the beam wobbles about a random point. Evaluated every third frame.
class SpriteBasedLaser : public Component {
public:
    std::string laserStartPiece, laserMiddlePiece, laserEndPiece;  // prefab names
    Ref<LineRenderer> laserLineRendererArc;
    int laserArcSegments = 20;
    Ref<RandomPositionMover> laserOscillationPositionerScript;
    bool oscillateLaser = false;
    float maxLaserLength = 20;
    float oscillationSpeed = 1;
    bool laserActive = false;
    bool ignoreCollisions = false;
    Ref<GameObject> targetGo;
    Ref<ParticleSystem> hitSparkParticleSystem;
    float laserArcMaxYDown = -0.2f, laserArcMaxYUp = 0.2f;
    float maxLaserRaycastDistance = 20;
    bool laserRotationEnabled = false;
    bool lerpLaserRotation = false;
    float turningRate = 3;
    float collisionTriggerInterval = 0.25f;
    LayerMask mask{~0};
    bool useArc = false;
    float oscillationThreshold = 0.2f;

    // The arc never has fewer vertices than this: a beam cut short must still draw a line
    // from its first vertex to its last.
    static constexpr int kMinArcVertices = 2;

    using LaserHitTriggerHandler = std::function<void(const LaserHit&)>;
    // Returns an id for RemoveHitListener. Either may be called from inside a listener.
    int AddHitListener(LaserHitTriggerHandler handler);
    void RemoveHitListener(int id);
    size_t hitListenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void SetLaserState(bool enabledStatus);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    // State
    float laserAngle = 0;  // radians
    float lerpYValue = 0;
    float startLaserLength = 20;
    float startSpriteWidth = 0;
    bool waitingForTriggerTime = false;
    Ref<GameObject> startGoPiece, middleGoPiece, endGoPiece;

private:
    using Listeners = std::vector<std::pair<int, LaserHitTriggerHandler>>;

    void Evaluate();
    void LayOutPieces();
    void Wobble(float distance);
    Vec2 Aim();
    void ResetToDefaults();
    void Report(const LaserHit& hit);
    void SetArcVertices(float endDistance, bool useHitPoint);
    void SetArcLength();
    void ShowArc(bool on);
    GameObject* MakePiece(const std::string& prefab);
    float PieceWidth(GameObject* piece) const;

    bool cached_ = false;
    // Replaced as a whole on every change, so a report walks the list it started with.
    std::shared_ptr<const Listeners> listeners_;
    int nextListener_ = 1;
    double reportUntil_ = 0;  // game time the pending hit report ends
    Random arcRandom_;
    bool arcSeeded_ = false;
};

}  // namespace pk
