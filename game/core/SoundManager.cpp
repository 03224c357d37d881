/*
 * Links a slider to the master volume and a stored whole number. Start restores the slider and
 * finds the sound button; SwitchSound then applies the slider's value, stores it and picks the
 * button's picture.
 */
#include "game/core/SoundManager.hpp"

#include <cmath>

#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SoundManager, [](TypeBuilder<SoundManager>& t) {
    t.Field("slider", &SoundManager::slider)
        .Field("onSprite", &SoundManager::onSprite)
        .Field("offSprite", &SoundManager::offSprite);
});

void SoundManager::Start() {
    if (!slider) slider = Ref<Slider>(GetComponent<Slider>());
    // Set without notifying, so restoring the stored value does not count as a change made by the
    // player.
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(Prefs::Get().GetInt("sound_on", 0)));
    if (GameObject* b = engine().Find("SoundButton/Button")) soundButton_ = Ref<GameObject>(b);
}

void SoundManager::SwitchSound() {
    Slider* s = slider.Get();
    if (!s) return;
    if (AudioSystem* a = AudioEngineSystem::Current()) a->SetMasterVolume(s->value);
    Prefs::Get().SetInt("sound_on", static_cast<int>(std::lround(s->value)));
    if (GameObject* b = soundButton_.Get())
        if (auto* img = b->GetComponent<Image>()) img->sprite = s->value > 0 ? onSprite : offSprite;
}

}  // namespace pk
