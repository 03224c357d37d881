/*
 * Each activation starts a tween to the target and a sound; Update watches for the arrival
 * position and hands the coin back to ContentMgr.
 */
#include "game/level/CoinEffect.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/level/ContentMgr.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CoinEffect, [](TypeBuilder<CoinEffect>& t) {
    t.Field("time", &CoinEffect::time).Field("target", &CoinEffect::target);
});

void CoinEffect::OnEnable() {
    // The target's position is read once, when the flight starts.
    if (GameObject* t = target.Get()) DOMove(TweenSystem::Runner(), transform(), t->transform()->position(), time);
    GameTool::AudioManager::Instance()->Shot("star");
}

void CoinEffect::Update() {
    Vec2 p = transform()->position();
    if (p.x == 690 && p.y == 1029) ContentMgr::Instance()->Despaw(gameObject(), 0);
}

}  // namespace pk
