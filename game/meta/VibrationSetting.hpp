#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The vibration switch of the settings: the toggle on this object shows the stored setting
// and stores what the player sets.
class VibrationSetting : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void VibrationOn(bool value);
};

}  // namespace pk
