#pragma once
#include <functional>

namespace pk {

// What the desktop placeholder adverts look like on screen. The service decides timing and
// events; a view only draws and reports the player's close button through onClose.
class AdPlaceholderView {
public:
    virtual ~AdPlaceholderView() = default;
    virtual void SetBannerVisible(bool visible) = 0;
    virtual void ShowInterstitial(std::function<void()> onClose) = 0;
    virtual void SetInterstitialClosable(bool closable) = 0;
    virtual void ShowRewarded(std::function<void()> onClose) = 0;
    // 0 once the video has played to the end.
    virtual void SetRewardedSecondsLeft(int seconds) = 0;
    // Takes the interstitial or the rewarded video off the screen.
    virtual void HideAdvert() = 0;
};

}  // namespace pk
