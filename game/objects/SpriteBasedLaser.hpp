#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/LayerMask.hpp"

namespace pk {

class LineRenderer;
class ParticleSystem;

// What a laser hit: passed to its listeners.
struct LaserHit {
    Vec2 point;
    Vec2 normal;
    Collider2D* collider = nullptr;
};

// A damaging beam drawn from three sprite pieces (start, stretched middle, end) whose length
// a ray cast decides: it stops at the first thing it meets, throws sparks there and reports
// the hit to its listeners at most once per collisionTriggerInterval.
class SpriteBasedLaser : public Component {
public:
    std::string laserStartPiece, laserMiddlePiece, laserEndPiece;  // prefab names
    Ref<LineRenderer> laserLineRendererArc;
    int laserArcSegments = 20;
    Ref<GameObject> laserOscillationPositionerScript;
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

    using LaserHitTriggerHandler = std::function<void(const LaserHit&)>;
    // Returns an id for RemoveHitListener.
    int AddHitListener(LaserHitTriggerHandler handler);
    void RemoveHitListener(int id);

    void SetLaserState(bool enabledStatus);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    // State
    float laserAngle = 0;
    float lerpYValue = 0;
    float startLaserLength = 20;
    float startSpriteWidth = 0;
    bool waitingForTriggerTime = false;
    Ref<GameObject> startGoPiece, middleGoPiece, endGoPiece;

private:
    void Evaluate();
    void ResetToDefaults();
    Routine HitReport(LaserHit hit);
    GameObject* MakePiece(const std::string& prefab);
    bool cached_ = false;
    std::vector<std::pair<int, LaserHitTriggerHandler>> listeners_;
    int nextListener_ = 1;
};

}  // namespace pk
