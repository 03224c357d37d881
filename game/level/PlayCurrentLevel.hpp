#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The home screen's Play button: the current level, through the loading screen.
class PlayCurrentLevel : public Component {
public:
    void Awake() override;
    void Play();
};

}  // namespace pk
