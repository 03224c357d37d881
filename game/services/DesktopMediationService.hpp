#pragma once
#include <map>
#include <memory>

#include "game/services/AdPlaceholderView.hpp"
#include "game/services/MediationService.hpp"
#include "game/services/ServiceSettings.hpp"

namespace pk {

// The desktop's advert service: placeholder adverts that take real time and report the
// events a mediation service reports. After set-up, and again after every showing, each
// full-screen format "loads" for a moment (Loaded). An interstitial shows (ShowSuccess),
// can be closed from interstitialClosableAfter on and closes by itself after
// interstitialSeconds (Close). A rewarded video counts down (ShowSuccess ... Finish) and
// closes rewardedLinger later (Close); closing it early gives Close without Finish. Asking
// for an advert that is not loaded, or while another is on screen, gives ShowFail. Runs on
// the unscaled clock, so adverts play on while the game is paused.
class DesktopMediationService final : public MediationService {
public:
    enum class Showing { None, Interstitial, Rewarded };

    DesktopMediationService(PlaceholderAdTiming timing, std::unique_ptr<AdPlaceholderView> view);

    const char* Name() const override { return "desktop placeholder"; }
    void SetLogging(bool on) override { logging_ = on; }
    void SetUserConsent(bool) override {}
    void SetTagForUnderAgeOfConsent(bool) override {}
    void SetDoNotSell(bool) override {}
    void Initialize(const AdUnitIds& ids) override;
    void SetBannerAlignment(int flags) override { alignment_ = flags; }
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialReady() override { return slots_[AdFormat::Interstitial].loaded; }
    void ShowInterstitial() override;
    bool IsRewardedReady() override { return slots_[AdFormat::RewardVideo].loaded; }
    void ShowRewarded() override;
    void SetReceiver(AdFormat f, AdEventReceiver r) override { receivers_[f] = std::move(r); }
    void Tick(double now) override;

    // The player's close button.
    void CloseAdvert();
    Showing showing() const { return showing_; }
    bool bannerVisible() const { return bannerVisible_; }
    int bannerAlignment() const { return alignment_; }

private:
    struct Slot {
        bool loaded = false;
        double loadAt = -1;  // real time the next load completes, -1 when none is under way
    };
    void Send(AdFormat f, AdEvent e, const std::string& error = "");
    void EndShowing();

    PlaceholderAdTiming timing_;
    std::unique_ptr<AdPlaceholderView> view_;
    double now_;  // real time of the last tick
    std::map<AdFormat, AdEventReceiver> receivers_;
    std::map<AdFormat, Slot> slots_;
    bool initialized_ = false;
    bool logging_ = false;
    int alignment_ = 0;
    bool bannerVisible_ = false;
    Showing showing_ = Showing::None;
    double shownAt_ = 0, finishedAt_ = 0;
    bool closable_ = false, finished_ = false;
    int secondsLeft_ = -1;
};

}  // namespace pk
