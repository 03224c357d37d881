/*
 * Answers a show call by sending the whole event sequence to the receiver before the call returns,
 * so a caller must have its own state ready before it asks for an advert.
 */
#include "game/services/DevMediationService.hpp"

#include "engine/core/Log.hpp"

namespace pk {

void DevMediationService::Initialize(const AdUnitIds&) {
    Log::Info("development adverts: every advert is ready and completes at once");
}

void DevMediationService::ShowInterstitial() {
    Send(AdFormat::Interstitial, AdEvent::AdEventShowSuccess);
    Send(AdFormat::Interstitial, AdEvent::AdEventClose);
}

// Finish comes before Close, so a receiver can tell a watched video from one closed early.
void DevMediationService::ShowRewarded() {
    Send(AdFormat::RewardVideo, AdEvent::AdEventShowSuccess);
    Send(AdFormat::RewardVideo, AdEvent::AdEventFinish);
    Send(AdFormat::RewardVideo, AdEvent::AdEventClose);
}

void DevMediationService::Send(AdFormat f, AdEvent e) {
    if (auto it = receivers_.find(f); it != receivers_.end() && it->second) it->second(e, "");
}

}  // namespace pk
