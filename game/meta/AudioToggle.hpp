#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A music or sound switch of the home settings: the toggle on this object is on while that
// audio plays, and switching it turns the music (or the effects) off and on again.
class AudioToggle : public Component {
public:
    bool isMusic = true;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace pk
