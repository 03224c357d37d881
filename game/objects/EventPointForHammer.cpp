/*
 * The trigger callbacks only set moveOn, and each physics step reads it to pick the goal and the
 * speed. Entry raises it at once, while exit lowers it through a delayed routine that leave_ can
 * cancel. The hammer keeps no progress of its own, so it can turn round anywhere along the way.
 */
#include "game/objects/EventPointForHammer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/objects/ObjectMotion.hpp"

namespace pk {

PK_REGISTER_COMPONENT(EventPointForHammer, [](TypeBuilder<EventPointForHammer>& t) {
    t.Field("hammer", &EventPointForHammer::hammer)
        .Required()
        .Field("startPos", &EventPointForHammer::startPos)
        .Required()
        .Field("endPos", &EventPointForHammer::endPos)
        .Required()
        .Field("moveSpeed", &EventPointForHammer::moveSpeed);
});

namespace {
bool IsPlayer(Collider2D* c) {
    GameObject* go = motion::ObjectOf(c);
    return go && go->CompareTag("Player");
}
}  // namespace

void EventPointForHammer::OnTriggerEnter2D(Collider2D* other) {
    if (!IsPlayer(other)) return;
    StopRoutine(leave_);
    moveOn = true;
}

void EventPointForHammer::OnTriggerExit2D(Collider2D* other) {
    if (!IsPlayer(other)) return;
    // Ends a wait already running, since leave_ can hold only one and an earlier one could no
    // longer be cancelled.
    StopRoutine(leave_);
    leave_ = StartRoutine(ClearLater());
}

Routine EventPointForHammer::ClearLater() {
    co_await WaitSeconds(kLeaveDelay);
    moveOn = false;
}

void EventPointForHammer::FixedUpdate() {
    GameObject* h = hammer.Get();
    GameObject* from = startPos.Get();
    GameObject* to = endPos.Get();
    if (!h || !from || !to) return;
    Vec2 goal = (moveOn ? to : from)->transform()->position();
    // At moveSpeed 10 and a 0.02 s step: 0.2 units going out, about 0.067 coming back.
    float step = (moveOn ? moveSpeed : moveSpeed / 3) * Time::fixedDeltaTime();
    auto* body = h->GetComponent<Rigidbody2D>();
    if (!body || body->bodyType() != RigidbodyType2D::Kinematic) {
        motion::StepToward(h->transform(), goal, step);
        return;
    }
    Vec2 at = body->position();
    Vec2 d = goal - at;
    float len = d.Length();
    // The first case prevents overshoot and keeps a zero len out of the division.
    body->MovePosition(len <= step ? goal : at + d * (step / len));
}

}  // namespace pk
