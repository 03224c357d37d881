#pragma once
#include <map>

#include "game/services/MediationService.hpp"

namespace pk {

// The desktop development run (--dev-ads): every advert is ready and "plays" in no time,
// reporting the full sequence of a watched advert at once.
class DevMediationService final : public MediationService {
public:
    const char* Name() const override { return "development"; }
    void SetLogging(bool) override {}
    void SetUserConsent(bool) override {}
    void SetTagForUnderAgeOfConsent(bool) override {}
    void SetDoNotSell(bool) override {}
    void Initialize(const AdUnitIds& ids) override;
    void SetBannerAlignment(int) override {}
    void ShowBanner() override { Send(AdFormat::Banner, AdEvent::AdEventShowSuccess); }
    void HideBanner() override {}
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial() override;
    bool IsRewardedReady() override { return true; }
    void ShowRewarded() override;
    void SetReceiver(AdFormat f, AdEventReceiver r) override { receivers_[f] = std::move(r); }

private:
    void Send(AdFormat f, AdEvent e);
    std::map<AdFormat, AdEventReceiver> receivers_;
};

}  // namespace pk
