#pragma once
#include <functional>
#include <string>

namespace pk {

// What the mediation service reports about an advert.
enum class AdEvent {
    AdEventClose = 0,
    AdEventFinish = 1,
    AdEventClick = 2,
    AdEventLoaded = 3,
    AdEventShowSuccess = 4,
    AdEventShowFail = 5,
    AdEventPurchase = 6,
    AdEventLoadFail = -1
};
std::string ToString(AdEvent e);

enum class AdFormat { Banner, Interstitial, RewardVideo };
const char* ToString(AdFormat f);

// Receives one format's events with their error text (empty unless a failure), on the
// main thread.
using AdEventReceiver = std::function<void(AdEvent event, const std::string& error)>;

struct AdUnitIds {
    std::string appName, bannerId, interstitialId, rewardId;
};

// The advert mediation platform.
class MediationService {
public:
    static constexpr int kAlignBottom = 32;
    static constexpr int kAlignHorizontalCenter = 2;

    virtual ~MediationService() = default;
    virtual const char* Name() const = 0;
    virtual void SetLogging(bool on) = 0;
    virtual void SetUserConsent(bool granted) = 0;
    virtual void SetTagForUnderAgeOfConsent(bool underAge) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void Initialize(const AdUnitIds& ids) = 0;
    virtual void SetBannerAlignment(int flags) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded() = 0;
    virtual void SetReceiver(AdFormat format, AdEventReceiver receiver) = 0;
    // Once a frame on the main thread with real seconds since start, for services that play
    // their adverts themselves.
    virtual void Tick(double now) { (void)now; }
};

}  // namespace pk
