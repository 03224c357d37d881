/*
 * Ties the Toggle on the same object to the music or effects switch: Awake subscribes to its
 * changes, and OnEnable sets its shown state from the current volume.
 */
#include "game/meta/AudioToggle.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AudioToggle, [](TypeBuilder<AudioToggle>& t) { t.Field("isMusic", &AudioToggle::isMusic); });

using GameTool::AudioManager;

void AudioToggle::Awake() {
    auto* t = GetComponent<Toggle>();
    if (!t) return;
    t->onValueChanged.AddListener([this](bool on) {
        AudioManager* audio = AudioManager::Instance();
        audio->Shot("button");
        // The audio calls take "switched off".
        if (isMusic)
            audio->MusicOn(!on);
        else
            audio->EffectOn(!on);
    });
}

void AudioToggle::OnEnable() {
    // Set without notifying, so enabling the object neither plays the click nor switches the
    // audio.
    if (auto* t = GetComponent<Toggle>())
        t->SetIsOnWithoutNotify((isMusic ? AudioManager::musicVolume() : AudioManager::sfxVolume()) > 0);
}

}  // namespace pk
