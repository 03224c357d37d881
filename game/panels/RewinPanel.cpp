/*
 * Runs the revive offer. Each enable starts a fresh countdown, which Update drains in unscaled
 * time until the player pays, completes an advert, declines or runs out of time. Starting an
 * advert holds the countdown, and a failed or overdue one lets it go on from where it stopped. An
 * advert's answer counts only if its number still equals request_, and decided_ blocks whatever
 * comes after the first outcome. Both ways of reviving carry the score over, set the lives to 0
 * and respawn the player.
 */
#include "game/panels/RewinPanel.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Skin.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/level/LevelManager.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/SDK.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RewinPanel, [](TypeBuilder<RewinPanel>& t) {
    t.Field("imageCountDown", &RewinPanel::imageCountDown)
        .Field("timeCountDown", &RewinPanel::timeCountDown)
        .Field("closeBtn", &RewinPanel::closeBtn)
        .Field("closeBtnShowAt", &RewinPanel::closeBtnShowAt)
        .Field("normal", &RewinPanel::normal)
        .Field("skinRig19", &RewinPanel::skinRig19)
        .Field("skinRig20", &RewinPanel::skinRig20)
        .Field("fishAnim", &RewinPanel::fishAnim)
        .Field("payBtn", &RewinPanel::payBtn)
        .Field("watchAdsBtn", &RewinPanel::watchAdsBtn)
        .Field("advertWaitLimit", &RewinPanel::advertWaitLimit);
});

using namespace RUVOPlugins;

namespace {
const std::string kRevive = ToString(OfferID::Revive);

void Sound(const char* name) { GameTool::AudioManager::Instance()->Shot(name); }
}  // namespace

void RewinPanel::Awake() {
    auto bind = [](Button* b, std::function<void()> fn) {
        if (b) b->onClick.AddListener(std::move(fn));
    };
    bind(payBtn.Get(), [this] { OnPressRewin(); });
    bind(watchAdsBtn.Get(), [this] { OnPressWatchAds(); });
    bind(closeBtn ? closeBtn->GetComponent<Button>() : nullptr, [this] { SkipButton(); });
}

void RewinPanel::OnEnable() {
    open_ = true;
    decided_ = false;
    waiting_ = false;
    ++request_;  // an answer to an earlier opening's advert is not for this one
    ShowSkin();
    isCountDown = true;
    SetRing(1);
    timeCurrentCountDown = timeCountDown;
    ShowClose(false);
}

void RewinPanel::OnDisable() {
    open_ = false;
    waiting_ = false;
    isCountDown = false;
    // Moves past any outstanding request, so an advert that answers after the panel has closed no
    // longer matches.
    ++request_;
}

void RewinPanel::ShowSkin() {
    const Skin skin(GameData::SelectedSkin());
    // The order has to match the index SeparateRig returns: the rig at that index is shown and the
    // others are hidden.
    Ref<SkeletonGraphic> rigs[Skin::RigCount] = {normal, skinRig19, skinRig20, fishAnim};
    const int use = skin.SeparateRig();
    for (int i = 0; i < Skin::RigCount; ++i)
        if (SkeletonGraphic* g = rigs[i].Get()) g->gameObject()->SetActive(i == use);
    skeletonAnimation = rigs[use];
    SkeletonGraphic* g = skeletonAnimation.Get();
    // Only rig skins are chosen by name, and the skeleton must be initialized before that. The
    // slots are reset afterwards so that they take their attachments from the new skin.
    if (!g || !skin.IsRigSkin() || !g->Initialize()) return;
    g->SetSkin(skin.RigName());
    g->SetSlotsToSetupPose();
}

void RewinPanel::SetRing(float fill) {
    if (Image* ring = imageCountDown.Get()) ring->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void RewinPanel::ShowClose(bool on) {
    // Touches the object only on a change, since Update calls this frame after frame.
    if (GameObject* c = closeBtn.Get(); c && c->activeSelf() != on) c->SetActive(on);
}

void RewinPanel::Update() {
    if (decided_) return;
    const float dt = Time::unscaledDeltaTime();
    if (waiting_) {
        // The ring holds while the advert plays; the way out stays open meanwhile.
        ShowClose(true);
        waited_ += dt;
        if (waited_ < advertWaitLimit) return;
        Log::Warning("revive advert did not answer in " + std::to_string(advertWaitLimit) +
                     " s; the offer runs on and a late answer is ignored");
        waiting_ = false;
        // Disowns the overdue advert. On a first opening OnEnable makes the number 1, the press
        // makes it 2 and this makes it 3, so a late answer to 2 is dropped. The countdown below
        // goes on in this same frame.
        ++request_;
        ResumeCountDown();
    }
    if (timeCurrentCountDown > 0) {
        if (isCountDown) timeCurrentCountDown -= dt;
        // With 7.5 of 10 seconds left the ring shows 0.75. The last step can take the time below
        // zero; SetRing clamps that, and the next frame takes the time-out branch.
        SetRing(timeCountDown > 0 ? timeCurrentCountDown / timeCountDown : 0);
    } else {
        // Once: the page switch that follows closes the offer over its hide clip.
        decided_ = true;
        SetRing(0);
        RUVOAnalytic::i_offerBoxRewardVideo(kRevive, OfferResult::Timeout, details);
        LevelManager::Instance()->GameOver();
        return;
    }
    // With the defaults the button appears once less than 3 of the 10 seconds remain. It hides
    // again if an advert fails while more time than that is left.
    ShowClose(timeCurrentCountDown < closeBtnShowAt);
}

void RewinPanel::ResumeCountDown() { isCountDown = true; }

void RewinPanel::SkipButton() {
    // waiting_ does not block this: the player may decline while an advert is out, and decided_
    // then makes OnAdvert drop its answer.
    if (decided_ || !open_) return;
    decided_ = true;
    Sound("button");
    LevelManager::Instance()->GameOver();
    RUVOAnalytic::i_offerBoxRewardVideo(kRevive, OfferResult::Declined, details);
}

void RewinPanel::OnPressRewin() {
    if (decided_ || waiting_ || !open_) return;
    isCountDown = false;
    Sound("button");
    // Too few coins keeps the offer open and its countdown running. A balance equal to the cost is
    // enough and leaves 0.
    if (GameData::Coin() < GameConfig::CostRevive) {
        ResumeCountDown();
        ToastMgr::Show("Out Of Coin");
        return;
    }
    decided_ = true;
    LevelManager* level = LevelManager::Instance();
    level->CarryScore();
    GameData::SetCoin(GameData::Coin() - GameConfig::CostRevive);
    GameData::SetLives(0);
    PostEvent(this, EventID::UpdateData);
    level->RespawnPlayer();
}

void RewinPanel::OnPressWatchAds() {
    if (decided_ || waiting_ || !open_) return;
    isCountDown = false;
    RUVOAnalytic::i_buttonClick(ChannelID::Game, ButtonID::Revive, details);
    RUVOAnalytic::i_offerBoxRewardVideo(kRevive, OfferResult::Accepted, details);
    Sound("button");
    // The wait has to be set up before ShowReward: an immediate answer clears waiting_ in
    // OnAdvert, and setting it afterwards would leave the panel waiting for an advert that is
    // already done.
    waiting_ = true;
    waited_ = 0;
    const uint64_t request = ++request_;
    Ref<RewinPanel> self(this);
    // May answer at once, before ShowReward returns.
    SDK::Instance()->ShowReward([self, request](bool ok) {
        if (RewinPanel* p = self.Get())
            p->OnAdvert(request, ok);
        else
            Log::Info("revive advert answered after its level closed; ignored");
    });
}

// Acts only on the newest request of an open, undecided offer. Success revives without charging
// coins; failure lets the countdown go on with the time that was left.
void RewinPanel::OnAdvert(uint64_t request, bool ok) {
    if (request != request_ || !open_ || decided_) {
        Log::Info("revive advert answered after the offer closed; ignored");
        return;
    }
    waiting_ = false;
    if (!ok) {
        ResumeCountDown();
        RUVOAnalytic::i_videoAds(kRevive, WatchAdResult::Cancel, details);
        return;
    }
    decided_ = true;
    ToastMgr::Show("Revive !");
    RUVOAnalytic::i_videoAds(kRevive, WatchAdResult::Completed, details);
    GameData::SetLives(0);
    LevelManager* level = LevelManager::Instance();
    level->CarryScore();
    PostEvent(this, EventID::UpdateData);
    level->RespawnPlayer();
}

// Pays the level's current score into the coins; each call pays it again.
void RewinPanel::AddCoin() {
    GameData::SetCoin(GameData::Coin() + LevelManager::Instance()->score);
    PostEvent(this, EventID::UpdateData);
}

}  // namespace pk
