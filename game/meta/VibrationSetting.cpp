/*
 * Links a toggle to the stored vibration setting: OnEnable reads it, a change by the player writes
 * it.
 */
#include "game/meta/VibrationSetting.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"

namespace pk {

PK_REGISTER_COMPONENT(VibrationSetting, nullptr);

void VibrationSetting::Awake() {
    // The click sound needs a Button on the same object; without one the toggle still works
    // silently.
    if (auto* b = GetComponent<Button>())
        b->onClick.AddListener([] { GameTool::AudioManager::Instance()->Shot("button"); });
    if (auto* t = GetComponent<Toggle>()) t->onValueChanged.AddListener([this](bool on) { VibrationOn(on); });
}

void VibrationSetting::OnEnable() {
    // Set without notifying, so that showing the stored value does not store it again.
    if (auto* t = GetComponent<Toggle>()) t->SetIsOnWithoutNotify(GameData::Vibration());
}

void VibrationSetting::VibrationOn(bool value) { GameData::SetVibration(value); }

}  // namespace pk
