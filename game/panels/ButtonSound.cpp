/*
 * Plays the click sound for the button or toggle on the same object, and sets that toggle from the
 * stored settings each time the object is enabled.
 */
#include "game/panels/ButtonSound.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/services/RUVOAnalytic.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ButtonSound, [](TypeBuilder<ButtonSound>& t) {
    t.Field("isVibrate", &ButtonSound::isVibrate)
        .Field("isMusic", &ButtonSound::isMusic)
        .Field("isAll", &ButtonSound::isAll);
});

void ButtonSound::Awake() {
    auto shot = [] { GameTool::AudioManager::Instance()->Shot("button"); };
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener(shot);
    if (auto* t = GetComponent<Toggle>()) t->onValueChanged.AddListener([shot](bool) { shot(); });
}

void ButtonSound::OnEnable() {
    auto* t = GetComponent<Toggle>();
    if (!t) return;
    bool on;
    // Vibration shows on when it is enabled, while mute, music and effects show on when the sound
    // is silenced: a volume of 0 gives true, 0.5 gives false. isVibrate wins over isAll, and isAll
    // over isMusic.
    if (isVibrate)
        on = GameData::Vibration();
    else if (isAll)
        on = GameTool::AudioManager::IsMute();
    else
        on = (isMusic ? GameTool::AudioManager::musicVolume() : GameTool::AudioManager::sfxVolume()) == 0;
    // Set without notifying, or the listener added in Awake would play the click on every enable.
    t->SetIsOnWithoutNotify(on);
}

void ButtonSound::VibrateOn(bool on) {
    GameData::SetVibration(on);
    using namespace RUVOPlugins;
    RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::ToggleVibarate,
                                {{"gd_level", static_cast<int64_t>(GameData::CurrentLevel() + 1)},
                                 {"gd_live", static_cast<int64_t>(GameData::Lives())}});
}

}  // namespace pk
