#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Waits changeSceneDelay, then fadeTime seconds, then loads "Main_Menu" in the background.
class LoadingScreen : public Component {
public:
    float changeSceneDelay = 1;
    float fadeTime = 0.5f;
    void Start() override;

private:
    Routine Load();
};

}  // namespace pk
