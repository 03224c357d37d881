#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Shows the featured game's full-screen promotion each time its object is shown (the home
// page): after delay seconds, once the picture is there (waited for at most waitForPicture
// seconds), and only as often as the manager allows (once per run, never on the first).
class MoregameFullPrompt : public Component {
public:
    float delay = 1.5f;
    float waitForPicture = 5;

    void OnEnable() override;

private:
    Routine Prompt();
    double until_ = 0;
};

}  // namespace pk
