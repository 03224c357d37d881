/*
 * Times one trip of a reusable object: OnEnable restarts the clock and clears the given-back flag,
 * Update checks age and height, and GiveBack passes the object to ContentMgr at most once until
 * the next OnEnable.
 */
#include "game/objects/PooledItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/ContentMgr.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PooledItem, [](TypeBuilder<PooledItem>& t) {
    t.Field("lifetime", &PooledItem::lifetime).Field("lowestY", &PooledItem::lowestY);
});

void PooledItem::OnEnable() {
    since_ = Time::time();
    givenBack_ = false;
    ++activations_;
    // A reused item starts still, not with the speed it had when it went back.
    if (activations_ == 1) return;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

void PooledItem::Update() {
    if (givenBack_) return;
    // With a lifetime of 8, an item enabled at 20 s goes back in the first Update at or after 28
    // s.
    bool expired = lifetime > 0 && Time::time() - since_ >= lifetime;
    if (expired || transform()->position().y < lowestY) GiveBack();
}

bool PooledItem::GiveBack() {
    if (givenBack_) return false;
    givenBack_ = true;
    ContentMgr::Instance()->Despaw(gameObject(), 0);
    return true;
}

}  // namespace pk
