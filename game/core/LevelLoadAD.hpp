#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// After changeSceneDelay whole seconds, loads sceneToLoad in the background.
class LevelLoadAD : public Component {
public:
    int changeSceneDelay = 1;
    std::string sceneToLoad;
    void Start() override;

private:
    Routine Load();
};

}  // namespace pk
