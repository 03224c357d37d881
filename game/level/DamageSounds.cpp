/*
 * Plays the configured clip when the player starts a collision; an empty clip name means silence.
 */
#include "game/level/DamageSounds.hpp"

#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(DamageSounds, [](TypeBuilder<DamageSounds>& t) {
    t.Field("damageSfx", &DamageSounds::damageSfx).Field("damageSfxVolume", &DamageSounds::damageSfxVolume);
});

void DamageSounds::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player") || damageSfx.empty()) return;
    // The two volumes multiply: 0.5 here with an effects setting of 0.4 plays at 0.2.
    if (AudioSystem* a = AudioEngineSystem::Current())
        a->PlayEffect(damageSfx, damageSfxVolume * GameTool::AudioManager::sfxVolume());
}

}  // namespace pk
