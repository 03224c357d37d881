/*
 * On start it asks for one camera shake, unless the preset name is empty, and schedules its own
 * object's removal after lifetime seconds.
 */
#include "game/objects/ExplosionEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ExplosionEffect, [](TypeBuilder<ExplosionEffect>& t) {
    t.Field("shakePreset", &ExplosionEffect::shakePreset).Field("lifetime", &ExplosionEffect::lifetime);
});

void ExplosionEffect::Start() {
    if (!shakePreset.empty()) TweenSystem::Shake().ShakeOnce(shakePreset);
    engine().Destroy(gameObject(), lifetime);
}

}  // namespace pk
