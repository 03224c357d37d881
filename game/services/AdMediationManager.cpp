/*
 * Carries ad requests to a mediation service and turns the service's events back into callbacks,
 * toasts and analytics. InitMediation comes first, since it stores the settings that pace
 * interstitials and installs the three receivers that bring events in. A show call parks its
 * callback in a member; an event handler, or Tick once a deadline has passed, takes it out and
 * runs it. Interstitials and rewarded videos share lastTimeShowInterstitial_, so showing either
 * one restarts the wait before the next interstitial.
 */
#include "game/services/AdMediationManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Trace.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/SDK.hpp"

namespace pk {

namespace {
constexpr const char* kUnavailable = "Video Ads are unavailable at the moment";
constexpr const char* kNotCompleted = "Video Ads are not completed";

// The "error" key is written only when the event came with a message, so its absence means an
// empty error text.
void TraceEvent(AdFormat f, AdEvent e, const std::string& error) {
    nlohmann::ordered_json j{{"format", ToString(f)}, {"event", ToString(e)}};
    if (!error.empty()) j["error"] = error;
    Trace::Current().Emit("ad", j);
}
}  // namespace

AdMediationManager::AdMediationManager(std::unique_ptr<MediationService> service) : service_(std::move(service)) {}

double AdMediationManager::Now() { return Time::realtimeSinceStartup(); }

void AdMediationManager::InitMediation(const ApiInfor& apiInfor) {
    apiInfor_ = apiInfor;
    // Arms the banner placement again, so the first ShowBanner after each set-up passes the
    // alignment to the service.
    isTimes = true;
    service_->SetLogging(true);
    service_->SetUserConsent(true);
    service_->SetTagForUnderAgeOfConsent(false);
    service_->SetDoNotSell(false);
    service_->Initialize({apiInfor.AppName, apiInfor.BannerId, apiInfor.InterstitialId, apiInfor.RewardId});
    // The first interstitial of a run is not held back.
    lastTimeShowInterstitial_ = Now() - apiInfor_.InterstitialInterval;
    // The receivers hold a bare this, so they need a way to tell that the manager is gone. A weak
    // copy does not keep life_ alive, and as the last declared member life_ is destroyed first, so
    // even an event sent while service_ is being destroyed is ignored.
    std::weak_ptr<int> alive = life_;
    service_->SetReceiver(AdFormat::Banner, [this, alive](AdEvent e, const std::string& err) {
        if (!alive.expired()) OnBannerEvent(e, err);
    });
    service_->SetReceiver(AdFormat::Interstitial, [this, alive](AdEvent e, const std::string& err) {
        if (!alive.expired()) OnInterstitialEvent(e, err);
    });
    service_->SetReceiver(AdFormat::RewardVideo, [this, alive](AdEvent e, const std::string& err) {
        if (!alive.expired()) OnRewardEvent(e, err);
    });
    LogApi(std::string("mediation set up with the ") + service_->Name() + " service");
}

void AdMediationManager::ShowBanner() {
    // The alignment goes out before the first banner is shown; later calls skip it and only show
    // the banner.
    if (isTimes) {
        service_->SetBannerAlignment(MediationService::kAlignBottom | MediationService::kAlignHorizontalCenter);
        isTimes = false;
    }
    service_->ShowBanner();
}

void AdMediationManager::HideBanner() { service_->HideBanner(); }

void AdMediationManager::Tick(double now) {
    // The service runs first, so an answer it delivers during this very call clears the pending
    // request before the deadlines below are looked at.
    service_->Tick(now);
    // A service that went silent must not leave a request without its outcome (and the game
    // muted) for good.
    if (onRewardClosed_ && !rewardFinished_ && now >= rewardDeadline_) {
        LogApi("the rewarded video got no answer in time; it ends unwatched");
        if (SDK* sdk = SDK::Instance()) sdk->MuteAudio(false);
        if (ReportReward(false)) ToastMgr::Show(kNotCompleted);
    }
    if (interstitialPending_ && now >= interstitialDeadline_) {
        if (SDK* sdk = SDK::Instance()) sdk->MuteAudio(false);
        FinishInterstitial("no answer in time");
    }
}

// The limit itself counts as enough: with an interval of 30 and the last advert at 100, this is
// false at 129.9 and true at 130.
bool AdMediationManager::CanShowFull() const {
    return Now() - lastTimeShowInterstitial_ >= apiInfor_.InterstitialInterval;
}

bool AdMediationManager::IsRewardLoaded() { return service_->IsRewardedReady(); }

void AdMediationManager::ShowInterstitial(std::function<void()> onClosed) {
    if (interstitialPending_) {
        // The one on its way keeps its callback; this caller goes on at once.
        LogApi("an interstitial is already on its way; this request closes at once");
        if (onClosed) onClosed();
        return;
    }
    // Not ready and too early are treated alike: the callback runs before this method returns, so
    // callers must be prepared for it to happen inside the call.
    if (!service_->IsInterstitialReady() || !CanShowFull()) {
        if (onClosed) onClosed();
        return;
    }
    // The callback, flag and deadline are all in place before ShowLoading, so the request can be
    // finished properly however soon the loading callback runs.
    onInterstitialClosed_ = std::move(onClosed);
    interstitialPending_ = true;
    // The interval counts from the request, not from the close, and a request that later fails has
    // used it up as well.
    lastTimeShowInterstitial_ = Now();
    // The loading time is added so that it does not eat into the service's time to answer: with
    // TimeLoading 3, a request made at 50 expires at 50 + 3 + 120 = 173.
    interstitialDeadline_ = Now() + apiInfor_.TimeLoading + kNoAnswerSeconds;
    std::weak_ptr<int> alive = life_;
    SDK::Instance()->ShowLoading([this, alive] {
        if (alive.expired()) return;
        // Readiness is asked again because time has passed behind the loading screen; without an
        // advert the request has to be finished here, as no event would follow.
        if (!service_->IsInterstitialReady()) {
            LogApi("the interstitial was no longer ready after the loading screen");
            FinishInterstitial("not ready");
            return;
        }
        service_->ShowInterstitial();
    });
}

// Ends the pending interstitial for whatever reason. The flag and the callback are cleared before
// the call, so the callback may ask for another interstitial, and a second ending event finds
// nothing left to run.
void AdMediationManager::FinishInterstitial(const char* how) {
    interstitialPending_ = false;
    // The exchange leaves the member definitely empty, which a plain move from a std::function
    // does not promise.
    auto cb = std::exchange(onInterstitialClosed_, {});
    if (cb) {
        LogApi(std::string("interstitial ended: ") + how);
        cb();
    }
}

void AdMediationManager::ShowReward(std::function<void(bool)> onClose) {
    // A stored callback is itself the mark of a pending video; there is no separate flag as there
    // is for interstitials.
    if (onRewardClosed_) {
        LogApi("a rewarded video is already waiting for its outcome; this request fails at once");
        if (onClose) onClose(false);
        return;
    }
    onRewardClosed_ = std::move(onClose);
    // Cleared for each new video, otherwise the Finish event of this one would be taken for a
    // repeat and never reported.
    rewardFinished_ = false;
    if (service_->IsRewardedReady()) {
        // A rewarded video also restarts the interstitial interval.
        lastTimeShowInterstitial_ = Now();
        rewardDeadline_ = Now() + kNoAnswerSeconds;
        service_->ShowRewarded();
    } else {
        ToastMgr::Show(kUnavailable);
        // Nothing was started, so no event will come: the outcome is given here, before ShowReward
        // returns.
        ReportReward(false);
    }
}

// The result lets callers show their toast only when they really ended a request. The callback is
// taken out first, so it may start a new video from inside the call.
bool AdMediationManager::ReportReward(bool success) {
    auto cb = std::exchange(onRewardClosed_, {});
    if (!cb) return false;
    cb(success);
    return true;
}

void AdMediationManager::LogBanner(AdEvent e, const std::string& error) {
    SDK::ApiDebug("[BannerAdDelegate] " + ToString(e) + "\n" + error);
}
void AdMediationManager::LogInterstitial(AdEvent e, const std::string& error) {
    SDK::ApiDebug("[InterstitialAdDelegate] " + ToString(e) + "\n" + error);
}
void AdMediationManager::LogReward(AdEvent e, const std::string& error) {
    SDK::ApiDebug("[RewardVideoAdDelegate] " + ToString(e) + "\n" + error);
}
void AdMediationManager::LogApi(const std::string& line) { SDK::ApiDebug("[AdMediation] " + line); }

// Banner events only reach the trace and the debug log; no callback or pending state hangs on
// them.
void AdMediationManager::OnBannerEvent(AdEvent e, const std::string& error) {
    TraceEvent(AdFormat::Banner, e, error);
    LogBanner(e, error);
    const std::string tag = "[BannerAdDelegate] ";
    switch (e) {
        case AdEvent::AdEventClose:
            SDK::ApiDebug(tag + "Banner advertising has been closed.");
            break;
        case AdEvent::AdEventClick:
            SDK::ApiDebug(tag + "Banner advertising has been clicked.");
            break;
        case AdEvent::AdEventShowSuccess:
            SDK::ApiDebug(tag + "Banner advertising has been shown.");
            break;
        case AdEvent::AdEventShowFail:
            SDK::ApiDebug(tag + "Banner advertising show failed, the error message:" + error);
            break;
        default:
            break;
    }
}

void AdMediationManager::OnInterstitialEvent(AdEvent e, const std::string& error) {
    TraceEvent(AdFormat::Interstitial, e, error);
    LogInterstitial(e, error);
    const std::string tag = "[InterstitialAdDelegate] ";
    switch (e) {
        case AdEvent::AdEventClose:
            SDK::ApiDebug(tag + "Interstital advertising has been closed.");
            // Undoes the mute from AdEventShowSuccess before the callback runs, so the game
            // resumes with its sound on.
            SDK::Instance()->MuteAudio(false);
            FinishInterstitial("closed");
            break;
        case AdEvent::AdEventClick:
            SDK::ApiDebug(tag + "Interstital advertising has been clicked.");
            break;
        case AdEvent::AdEventShowSuccess:
            SDK::ApiDebug(tag + "Interstital advertising has been shown.");
            // The impression is counted when the advert is reported as shown, so failed shows are
            // left out.
            AnalyticsService::LogEvent("Ad_Impression_Inter");
            SDK::Instance()->MuteAudio(true);
            break;
        case AdEvent::AdEventShowFail:
            SDK::ApiDebug(tag + "Interstital advertising show failed, the error message:" + error);
            FinishInterstitial("show failed");
            break;
        default:
            break;
    }
}

void AdMediationManager::OnRewardEvent(AdEvent e, const std::string& error) {
    TraceEvent(AdFormat::RewardVideo, e, error);
    LogReward(e, error);
    const std::string tag = "[RewardVideoAdDelegate] ";
    switch (e) {
        case AdEvent::AdEventFinish:
            SDK::ApiDebug(tag + "Reward video advertising has been played finish, give rewards to the player.");
            if (!rewardFinished_) {
                // Set before the callback runs: if the callback starts another video, ShowReward
                // resets the flag, and setting it afterwards would mark the new video as finished.
                rewardFinished_ = true;
                ReportReward(true);
            }
            break;
        case AdEvent::AdEventClose:
            SDK::ApiDebug(tag + "Reward video advertising has been closed.");
            // After a Finish the first test already fails, so the usual Finish then Close gives
            // one true and no toast. A Close alone gives false and the toast.
            if (!rewardFinished_ && ReportReward(false)) ToastMgr::Show(kNotCompleted);
            break;
        case AdEvent::AdEventClick:
            SDK::ApiDebug(tag + "Reward video advertising has been clicked.");
            break;
        case AdEvent::AdEventShowSuccess:
            SDK::ApiDebug(tag + "Reward video advertising has shown successful.");
            AnalyticsService::LogEvent("Ad_Impression_Reward");
            SDK::Instance()->MuteAudio(true);
            break;
        case AdEvent::AdEventShowFail:
            SDK::ApiDebug(tag + "Reward video advertising show failed, the error message:" + error);
            // A Close that follows the failure finds no callback any more, so the toast is not
            // shown twice.
            if (ReportReward(false)) ToastMgr::Show(kNotCompleted);
            break;
        default:
            break;
    }
}

}  // namespace pk
