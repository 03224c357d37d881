#pragma once
#include <cstdint>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "game/services/AnalyticsParameter.hpp"

namespace pk {

// The revive offer on "RewinPage", shown when the player dies with no lives left: a
// real-time countdown to continue from the last respawn point by paying CostRevive coins or
// by watching a rewarded advert. Declined or timed out, the level is lost.
// Each opening decides once: after a revive, a decline or the time-out every later press,
// frame or advert answer of that opening changes nothing.
class RewinPanel : public Component {
public:
    Ref<Image> imageCountDown;  // the ring; its fill is the time left
    float timeCountDown = 10;   // seconds the offer stays open
    float timeCurrentCountDown = 0;
    bool isCountDown = false;
    AnalyticsParams details;   // never filled: the panel's events carry no details
    Ref<GameObject> closeBtn;  // the decline button, shown in the last closeBtnShowAt seconds
    float closeBtnShowAt = 3;
    Ref<SkeletonGraphic> normal, skinRig19, skinRig20, fishAnim;
    Ref<SkeletonGraphic> skeletonAnimation;  // the rig in use
    Ref<Button> payBtn, watchAdsBtn;         // the decline button is closeBtn's Button
    // Real seconds an advert may take to answer; after that the offer runs on and a late
    // answer is ignored, so a missing answer cannot hold the player here.
    float advertWaitLimit = 60;

    void SkipButton();
    void OnPressRewin();
    void OnPressWatchAds();
    void AddCoin();

    bool decided() const { return decided_; }
    bool waitingForAdvert() const { return waiting_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowSkin();
    void SetRing(float fill);
    void ShowClose(bool on);
    void ResumeCountDown();
    void OnAdvert(uint64_t request, bool ok);

    bool open_ = false;     // between OnEnable and OnDisable
    bool decided_ = false;  // this opening has revived, declined or timed out
    bool waiting_ = false;  // an advert of this opening has not answered
    float waited_ = 0;      // real seconds of that wait
    uint64_t request_ = 0;  // the advert request whose answer counts
};

}  // namespace pk
