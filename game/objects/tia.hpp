#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

class LineRenderer;
class RopeMove;
struct RaycastHit2D;

// A light beam drawn with a line renderer. Recomputed every frame: it starts at the object's
// position (taken on start), goes along `direction`, bounces off mirrors (colliders tagged
// "guong"), and when it ends on a receiver (tagged "pos") lights that receiver's RopeMove.
// At most maxReflections + 1 hit points. A receiver it no longer ends on goes dark.
class tia : public Component {
public:
    static constexpr float Infinity = 999;
    int maxReflections = 10;
    int currentReflections = 0;
    Vec2 startPoint;  // taken on start
    Vec2 direction{1, 0};
    std::vector<Vec2> Points;
    int defaultRayDistance = 100;
    Ref<LineRenderer> lr;    // taken on start
    Ref<RopeMove> ropeMove;  // the receiver the beam last ended on

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Follow(Vec2 origin, const RaycastHit2D& hit);
    RopeMove* reached_ = nullptr;  // this frame
};

}  // namespace pk
