#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The click sound for a button, and the settings toggle on the same object shown from the
// stored setting: vibration, music, effects, or mute.
class ButtonSound : public Component {
public:
    bool isVibrate = false;
    bool isMusic = false;
    bool isAll = false;
    void Awake() override;
    void OnEnable() override;
    void VibrateOn(bool on);
};

}  // namespace pk
