#include "game/objects/BoxMoving.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(BoxMoving, [](TypeBuilder<BoxMoving>& t) {
    t.Field("speed", &BoxMoving::speed)
        .Field("checkUp", &BoxMoving::checkUp)
        .Field("BoxPosY", &BoxMoving::BoxPosY)
        .Field("player", &BoxMoving::player)
        .RequireComponent<Rigidbody2D>("no Rigidbody2D on its object to roll");
});

void BoxMoving::Awake() {
    body_ = GetComponent<Rigidbody2D>();
    player = LevelManager::Instance()->player;
}

void BoxMoving::FixedUpdate() {
    BoxPosY = transform()->position().y;
    // Whether the player is against a box, as its controller saw in the last step's contacts.
    checkMove = player && player->touchingBox;
    if (!checkUp || !checkMove || !body_) return;
    const Input& in = Input::Get();
    float step = Time::deltaTime();
    Transform* rider = player ? player->transform() : nullptr;
    auto turnRider = [rider](float degrees) {
        if (rider) rider->SetLocalRotation(rider->localRotation() + degrees);
    };
    if (in.GetKey("right") || in.GetAxis("Horizontal") > 0 || in.GetAxisRaw("axisName") > 0) {
        body_->AddForce({-speed, 0}, ForceMode2D::Force);
        turnRider(-speed * step);
    }
    if (in.GetKey("left") || in.GetAxis("Horizontal") < 0 || in.GetAxisRaw("axisName") < 0) {
        body_->AddForce({speed, 0}, ForceMode2D::Force);
        turnRider(speed * step);
    }
}

void BoxMoving::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    if (c.gameObject->transform()->position().y - BoxPosY >= kOnTopHeight) checkUp = true;
}

void BoxMoving::OnCollisionExit2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    checkUp = false;
    // Riding turns the player; left as it is, it would walk on tilted or upside down until
    // its next respawn.
    // Contact flickers while riding, so only a rider that stays off for a moment is straightened.
    StopAllRoutines();
    // Earlier routines were stopped just above, so two never turn the player at once.
    if (player) StartRoutine(Straighten(player));
}

Routine BoxMoving::Straighten(Ref<PlayerController> rider) {
    constexpr float kDegreesPerSecond = 720;
    co_await WaitSeconds(0.25f);
    while (rider && !checkUp) {
        Transform* t = rider->transform();
        // Picks the shorter way round: 270 becomes -90.
        float a = std::remainder(t->localRotation(), 360.0f);  // -180..180
        float stepDegrees = kDegreesPerSecond * Time::deltaTime();
        // The last step lands exactly on 0 instead of swinging past it.
        if (std::fabs(a) <= stepDegrees) {
            t->SetLocalRotation(0);
            co_return;
        }
        // Moves towards 0 from either side: 100 with a step of 14.4 becomes 85.6.
        t->SetLocalRotation(a - std::copysign(stepDegrees, a));
        co_await WaitFixedStep();
    }
}

}  // namespace pk
