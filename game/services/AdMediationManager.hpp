#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/services/ApiInfor.hpp"
#include "game/services/MediationService.hpp"

namespace pk {

// Stands between SDK and the mediation service: sets the service up, paces interstitials,
// keeps the pending callbacks and turns the service's events into outcomes, toasts and
// analytics. Each request gets exactly one outcome, whatever events the service sends:
// a pending callback is taken out before it is called, and a request made while another of
// the same format is pending is answered at once (false / closed), and one the service
// never answers (no close, no failure) ends unwatched after kNoAnswerSeconds of real time.
class AdMediationManager {
public:
    static constexpr double kNoAnswerSeconds = 120;

    explicit AdMediationManager(std::unique_ptr<MediationService> service);

    void InitMediation(const ApiInfor& apiInfor);
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial(std::function<void()> onClosed);
    void ShowReward(std::function<void(bool)> onClose);
    bool IsRewardLoaded();
    // Enough real time since the last interstitial or rewarded video.
    bool CanShowFull() const;
    // Once a frame with real seconds since start.
    void Tick(double now);

    // The first debug line of every event, per format, and the manager's own lines.
    void LogBanner(AdEvent e, const std::string& error);
    void LogInterstitial(AdEvent e, const std::string& error);
    void LogReward(AdEvent e, const std::string& error);
    void LogApi(const std::string& line);

    bool isTimes = true;  // true until the first banner is placed
    MediationService& service() { return *service_; }
    const ApiInfor& apiInfor() const { return apiInfor_; }
    double lastTimeShowInterstitial() const { return lastTimeShowInterstitial_; }
    bool rewardPending() const { return static_cast<bool>(onRewardClosed_); }
    bool interstitialPending() const { return interstitialPending_; }

private:
    void OnBannerEvent(AdEvent e, const std::string& error);
    void OnInterstitialEvent(AdEvent e, const std::string& error);
    void OnRewardEvent(AdEvent e, const std::string& error);
    // Hands the outcome to the pending receiver, if any; true when there was one.
    bool ReportReward(bool success);
    void FinishInterstitial(const char* how);
    static double Now();

    std::unique_ptr<MediationService> service_;
    ApiInfor apiInfor_;
    std::function<void(bool)> onRewardClosed_;
    std::function<void()> onInterstitialClosed_;
    bool interstitialPending_ = false;
    bool rewardFinished_ = false;
    double lastTimeShowInterstitial_ = 0;
    double rewardDeadline_ = 0, interstitialDeadline_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace pk
