#pragma once
#include "engine/core/Ref.hpp"
#include "game/services/AdPlaceholderView.hpp"

namespace pk {

class Button;
class GameObject;
class Label;

// The placeholder adverts drawn with the engine's UI widgets, on a canvas above everything
// (object "AdPlaceholder": "Banner", "Interstitial/CloseBtn", "Rewarded/CloseBtn"), built on
// first use and removed with the view.
class UiAdPlaceholderView final : public AdPlaceholderView {
public:
    ~UiAdPlaceholderView() override;
    void SetBannerVisible(bool visible) override;
    void ShowInterstitial(std::function<void()> onClose) override;
    void SetInterstitialClosable(bool closable) override;
    void ShowRewarded(std::function<void()> onClose) override;
    void SetRewardedSecondsLeft(int seconds) override;
    void HideAdvert() override;

private:
    void Build();
    Ref<GameObject> root_, banner_, interstitial_, rewarded_;
    Ref<Button> interstitialClose_, rewardedClose_;
    Ref<Label> countdown_;
};

}  // namespace pk
