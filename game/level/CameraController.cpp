#include "game/level/CameraController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CameraController, [](TypeBuilder<CameraController>& t) {
    t.Field("bounds", &CameraController::bounds)
        .Field("minCamPos", &CameraController::minCamPos)
        .Field("maxCamPos", &CameraController::maxCamPos)
        .Field("player", &CameraController::player)
        .Field("smoothTimeX", &CameraController::smoothTimeX)
        .Field("smoothTimeY", &CameraController::smoothTimeY);
});

void CameraController::Start() {
    if (GameObject* l = engine().Find("LeftLIMITER")) leftLimiter = Ref<GameObject>(l);
    isFollowing = true;
    if (!player)
        if (GameObject* p = engine().FindWithTag("Player")) player = Ref<GameObject>(p);
}

// Late, so it sees where the player ended up this frame.
void CameraController::LateUpdate() {
    if (GameObject* l = leftLimiter.Get()) minCamPos.x = l->transform()->position().x + 10;
    Vec2 pos = transform()->position();
    GameObject* p = player.Get();
    if (isFollowing && p && p->activeInHierarchy()) {
        Vec2 target = p->transform()->position();
        float dt = Time::deltaTime();
        pos.x = math::SmoothDamp(pos.x, target.x, velocity.x, smoothTimeX, dt);
        pos.y = math::SmoothDamp(pos.y, target.y, velocity.y, smoothTimeY, dt);
    }
    if (bounds) {
        // The bounds hold the centre of a 16:9 view; a wider view keeps its edges where a
        // 16:9 one's would stop (and sits in the middle when it is wider than the bounds), a
        // narrower one may go as far as those edges.
        const Camera* cam = GetComponent<Camera>();
        const float wider = cam ? cam->halfWidth() - cam->referenceHalfWidth() : 0.0f;
        float lo = minCamPos.x + wider, hi = maxCamPos.x - wider;
        if (hi < lo) {
            if (wider > 0 && maxCamPos.x >= minCamPos.x)
                lo = hi = 0.5f * (minCamPos.x + maxCamPos.x);
            else
                hi = lo;
        }
        pos.x = std::clamp(pos.x, lo, hi);
        pos.y = std::clamp(pos.y, minCamPos.y, std::max(minCamPos.y, maxCamPos.y));
    }
    transform()->SetPosition(pos);
    // Shakes move what is drawn, not where the camera follows from.
    if (auto* cam = GetComponent<Camera>()) {
        const CameraShake& shake = TweenSystem::Shake();
        cam->shakeOffset = shake.positionOffset();
        cam->shakeRotation = shake.rotationOffset();
    }
}

}  // namespace pk
