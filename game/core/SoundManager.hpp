#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Slider;

// The older overall-volume slider, stored as a whole number under "sound_on".
class SoundManager : public Component {
public:
    Ref<Slider> slider;
    std::string onSprite, offSprite;  // the sound button's two pictures
    void Start() override;
    void SwitchSound();

private:
    Ref<GameObject> soundButton_;
};

}  // namespace pk
