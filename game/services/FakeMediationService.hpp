/*
 * Stands in for a mediation service: it writes down the set-up, banner and show calls it gets and
 * plays back events chosen beforehand. A full-screen show call counts itself, adds to calls and
 * then runs its script through Play and Send to the receiver, so scripted events arrive before the
 * call returns.
 */
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "game/services/MediationService.hpp"

namespace pk {

// Mediation for tests: readiness and the event sequence of each showing are set by the
// test. A script runs inside the show call; with an empty script nothing is reported until
// the test calls Send. Every call is recorded in calls, in order.
class FakeMediationService final : public MediationService {
public:
    using Script = std::vector<std::pair<AdEvent, std::string>>;
    // Readiness only answers IsInterstitialReady and IsRewardedReady; a show call runs its script
    // whatever these say, so a test of a failed showing puts ShowFail in the script.
    bool interstitialReady = true;
    bool rewardedReady = true;
    Script interstitialScript{{AdEvent::AdEventShowSuccess, ""}, {AdEvent::AdEventClose, ""}};
    Script rewardScript{{AdEvent::AdEventShowSuccess, ""}, {AdEvent::AdEventFinish, ""}, {AdEvent::AdEventClose, ""}};

    std::vector<std::string> calls;
    AdUnitIds ids;
    // Still -1 means no alignment was set, which tells an explicit 0 apart.
    int bannerAlignment = -1;
    bool bannerVisible = false;
    int interstitialShows = 0;
    int rewardShows = 0;

    const char* Name() const override { return "fake"; }
    void SetLogging(bool on) override { calls.push_back(std::string("SetLogging ") + (on ? "on" : "off")); }
    void SetUserConsent(bool g) override { calls.push_back(std::string("SetUserConsent ") + (g ? "yes" : "no")); }
    void SetTagForUnderAgeOfConsent(bool u) override {
        calls.push_back(std::string("SetTagForUnderAgeOfConsent ") + (u ? "yes" : "no"));
    }
    void SetDoNotSell(bool d) override { calls.push_back(std::string("SetDoNotSell ") + (d ? "on" : "off")); }
    void Initialize(const AdUnitIds& i) override {
        ids = i;
        calls.push_back("Initialize");
    }
    void SetBannerAlignment(int flags) override {
        bannerAlignment = flags;
        calls.push_back("SetBannerAlignment " + std::to_string(flags));
    }
    // Reports no event; a test that needs a banner event calls Send itself.
    void ShowBanner() override {
        bannerVisible = true;
        calls.push_back("ShowBanner");
    }
    void HideBanner() override {
        bannerVisible = false;
        calls.push_back("HideBanner");
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override {
        ++interstitialShows;
        calls.push_back("ShowInterstitial");
        Play(AdFormat::Interstitial, interstitialScript);
    }
    bool IsRewardedReady() override { return rewardedReady; }
    void ShowRewarded() override {
        ++rewardShows;
        calls.push_back("ShowRewarded");
        Play(AdFormat::RewardVideo, rewardScript);
    }
    void SetReceiver(AdFormat f, AdEventReceiver r) override { receivers_[f] = std::move(r); }

    // An event for a format with no receiver, or an empty one, is dropped.
    void Send(AdFormat f, AdEvent e, const std::string& error = "") {
        if (auto it = receivers_.find(f); it != receivers_.end() && it->second) it->second(e, error);
    }

private:
    // Takes the script by value, so a receiver that changes the script member during playback does
    // not disturb the loop; the change counts from the next showing.
    void Play(AdFormat f, Script script) {
        for (auto& [e, err] : script) Send(f, e, err);
    }
    std::map<AdFormat, AdEventReceiver> receivers_;
};

}  // namespace pk
