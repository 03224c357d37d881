#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// After changeSceneDelay whole seconds, loads "Level_" + CurrentLevel (no leading zeros).
class LoadToLevel : public Component {
public:
    int changeSceneDelay = 1;
    void Start() override;

private:
    Routine Load();
};

}  // namespace pk
