#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Offers a rewarded video to a scene button; a watched video refreshes every coin and
// lives display.
class ADSManager : public Component {
public:
    void ShowRewardBasedVideo();
    void BackToHome();
};

}  // namespace pk
