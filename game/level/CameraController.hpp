#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Follows the player with critically damped smoothing and never shows the part of the level
// left behind: the centre stays 10 units right of "LeftLIMITER" (the edge of a 16:9 view just
// inside it). The bounds are for a 16:9 view: on other screen shapes the view's edges keep to
// where a 16:9 view's would.
class CameraController : public Component {
public:
    Ref<GameObject> leftLimiter;
    bool bounds = true;
    Vec2 minCamPos{-1000, -1000}, maxCamPos{1000, 1000};
    Ref<GameObject> player;
    bool isFollowing = true;
    Vec2 velocity;
    float smoothTimeX = 0.15f, smoothTimeY = 0.25f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace pk
