#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A volume slider shown from the stored music or effects volume.
class SliderAudio : public Component {
public:
    bool isMusic = false;
    void OnEnable() override;
};

}  // namespace pk
