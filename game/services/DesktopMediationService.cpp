/*
 * Plays placeholder adverts against a clock that moves only when Tick is called. Initialize starts
 * a load for both full-screen formats, Tick completes loads and advances the advert on screen, and
 * EndShowing hides it and starts the next load. showing_ admits one full-screen advert at a time,
 * while the banner is tracked apart from it. The view is optional, so the same events are sent
 * without one.
 */
#include "game/services/DesktopMediationService.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace pk {

DesktopMediationService::DesktopMediationService(PlaceholderAdTiming timing, std::unique_ptr<AdPlaceholderView> view)
    : timing_(timing), view_(std::move(view)), now_(Engine::HasCurrent() ? Time::realtimeSinceStartup() : 0.0) {}

void DesktopMediationService::Send(AdFormat f, AdEvent e, const std::string& error) {
    if (logging_) Log::Debug(std::string("placeholder adverts: ") + ToString(f) + " " + ToString(e));
    // The receiver runs inside this call and may call back into the service, so callers update
    // their state before sending.
    if (auto it = receivers_.find(f); it != receivers_.end() && it->second) it->second(e, error);
}

void DesktopMediationService::Initialize(const AdUnitIds&) {
    initialized_ = true;
    // Loading is timed from the last tick, or from construction when none has come yet.
    double at = now_ + timing_.loadSeconds;
    slots_[AdFormat::Interstitial] = {false, at};
    slots_[AdFormat::RewardVideo] = {false, at};
}

void DesktopMediationService::ShowBanner() {
    if (!initialized_ || bannerVisible_) return;
    bannerVisible_ = true;
    if (view_) view_->SetBannerVisible(true);
    Send(AdFormat::Banner, AdEvent::AdEventShowSuccess);
}

void DesktopMediationService::HideBanner() {
    if (!bannerVisible_) return;
    bannerVisible_ = false;
    if (view_) view_->SetBannerVisible(false);
}

void DesktopMediationService::ShowInterstitial() {
    if (showing_ != Showing::None)
        return Send(AdFormat::Interstitial, AdEvent::AdEventShowFail, "another advert is on screen");
    if (!slots_[AdFormat::Interstitial].loaded)
        return Send(AdFormat::Interstitial, AdEvent::AdEventShowFail, "no interstitial is loaded");
    showing_ = Showing::Interstitial;
    shownAt_ = now_;
    // With a wait of zero or less the advert can be closed at once; otherwise Tick enables closing
    // later.
    closable_ = timing_.interstitialClosableAfter <= 0;
    if (view_) {
        view_->ShowInterstitial([this] { CloseAdvert(); });
        view_->SetInterstitialClosable(closable_);
    }
    Send(AdFormat::Interstitial, AdEvent::AdEventShowSuccess);
}

void DesktopMediationService::ShowRewarded() {
    if (showing_ != Showing::None)
        return Send(AdFormat::RewardVideo, AdEvent::AdEventShowFail, "another advert is on screen");
    if (!slots_[AdFormat::RewardVideo].loaded)
        return Send(AdFormat::RewardVideo, AdEvent::AdEventShowFail, "no rewarded video is loaded");
    showing_ = Showing::Rewarded;
    shownAt_ = now_;
    finished_ = false;
    // Rounded up, so 4.5 seconds starts the countdown at 5.
    secondsLeft_ = static_cast<int>(std::ceil(timing_.rewardedSeconds));
    if (view_) {
        view_->ShowRewarded([this] { CloseAdvert(); });
        view_->SetRewardedSecondsLeft(secondsLeft_);
    }
    Send(AdFormat::RewardVideo, AdEvent::AdEventShowSuccess);
}

void DesktopMediationService::CloseAdvert() {
    // An early close of an interstitial is ignored. A rewarded video can be closed at any time,
    // and before Finish it then ends without one.
    if (showing_ == Showing::Interstitial && !closable_) return;
    if (showing_ != Showing::None) EndShowing();
}

void DesktopMediationService::EndShowing() {
    // The format must be read before showing_ is cleared on the next line.
    AdFormat f = showing_ == Showing::Interstitial ? AdFormat::Interstitial : AdFormat::RewardVideo;
    showing_ = Showing::None;
    if (view_) view_->HideAdvert();
    slots_[f] = {false, now_ + timing_.loadSeconds};
    Send(f, AdEvent::AdEventClose);
}

void DesktopMediationService::Tick(double now) {
    now_ = now;
    if (!initialized_) return;
    for (auto& [f, slot] : slots_) {
        // The 1e-9 slack accepts a tick that misses the due time only by rounding. A loaded slot
        // has loadAt -1 and is passed over.
        if (!slot.loaded && slot.loadAt >= 0 && now + 1e-9 >= slot.loadAt) {
            slot = {true, -1};
            Send(f, AdEvent::AdEventLoaded);
        }
    }
    // Taken after the loop, because a receiver may start an advert on Loaded; shownAt_ then equals
    // now and elapsed is 0.
    double elapsed = now - shownAt_;
    if (showing_ == Showing::Interstitial) {
        if (!closable_ && elapsed + 1e-9 >= timing_.interstitialClosableAfter) {
            closable_ = true;
            if (view_) view_->SetInterstitialClosable(true);
        }
        if (elapsed + 1e-9 >= timing_.interstitialSeconds) EndShowing();
    } else if (showing_ == Showing::Rewarded) {
        // With rewardedSeconds 5 and elapsed 1.2 this is ceil(3.8) = 4. Subtracting 1e-9 keeps a
        // rounding excess at a whole second from showing one too many.
        int left = std::max(0, static_cast<int>(std::ceil(timing_.rewardedSeconds - elapsed - 1e-9)));
        if (left != secondsLeft_) {
            secondsLeft_ = left;
            if (view_) view_->SetRewardedSecondsLeft(left);
        }
        if (!finished_ && elapsed + 1e-9 >= timing_.rewardedSeconds) {
            finished_ = true;
            finishedAt_ = now;
            Send(AdFormat::RewardVideo, AdEvent::AdEventFinish);
        }
        // showing_ is tested again because the Finish receiver may already have closed the advert.
        if (finished_ && showing_ == Showing::Rewarded && now - finishedAt_ + 1e-9 >= timing_.rewardedLinger)
            EndShowing();
    }
}

}  // namespace pk
