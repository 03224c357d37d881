#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "game/core/ListenerToken.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/services/AnalyticsParameter.hpp"

namespace pk {

// The end-of-level panel on "CompletedPage": won or lost decorations, the level title, the
// character in the worn skin with its reactions, the coin payout and shower, the doubling
// offer and the extra coins / lives offers, the shop shortcut and the rate and daily prompts.
// One attempt pays once and captures its level once, however often the page is reopened.
class VictoryPanel : public SceneSingleton<VictoryPanel> {
public:
    Ref<GameObject> objectCompleted, objectFailed;
    Ref<GameObject> ratePanel, dailyPanel;
    Ref<GameObject> gameParent;       // parent of the flying life icons
    Ref<GameObject> target;           // where flying coins end (the coin counter)
    Ref<GameObject> effectTransform;  // where coins scatter around and lives start
    Ref<Label> numberCoin, coinTextDoub, nameLevel;
    std::vector<Ref<SkeletonGraphic>> skeleton;  // by Skin::SeparateRig()
    Ref<SkeletonGraphic> skeletonAnimation;      // the rig in use
    Ref<SkeletonGraphic> skeletonAnimationShop;
    Ref<GameObject> coinEffect, liveEffect;  // templates, kept inactive
    float time = 0.3f;                       // delay before a coin shower starts
    Ref<Button> doubleRewardBtn, noThanksBtn, nextBtn;
    std::vector<std::string> animNamesFailed{"sad"};
    std::vector<std::string> animNamesVic{"wow", "laugh", "blink", "cool", "cool2", "getads1", "getads2"};
    Ref<GameObject> liveTargetAds, coinIntance, coinIntanceReward;
    std::vector<std::string> listBG;  // [0] jungle, [1] factory
    Ref<Image> BG;
    bool nextAnimation = false;
    std::string currenAnim;
    Ref<GameObject> shopPanel;
    AnalyticsParams details;  // captured when the panel first opens
    bool isClickDoubleAds = false;

    // The buttons that lead on (handled by PauseGame) and the panel's other offers.
    Ref<Button> replayBtn, homeBtn, skipBtn, coinAdsBtn, liveAdsBtn, shopBtn, coinShopBtn;
    Ref<GameObject> itemPopup;  // the "+N" lives pop-up
    Ref<Label> itemPopupText;
    float unitPixels = 100;  // canvas pixels per unit of the coin scatter

    void DoubleRewardClick();
    void WatchAdsToCoin();
    void WatchAdsToLive();
    void OpenShop();
    void OnPressOpenShop();
    void OnOpenShopPagePack();
    void SetAniYou();

    void ActiveButton(bool offer);
    void CheckAnimation();
    void CheckAnimShop();
    void ShowOnEnabled();
    // Plays a character animation (waiting for a rig when none is set yet) and remembers it.
    void PlayAnimation(const std::string& name, bool loop);

    // How many life icons fly for a reward of `lives`.
    static int LivesShowerCount(int lives);
    // The shop button's loop for the stored coins, skins and level ("" = leave it as it is);
    // pick01 chooses between "shop" and "shop1".
    static std::string ShopAnimation(bool pick01);

    bool won() const { return won_; }
    bool paid() const { return paid_; }
    int playedLevel() const { return playedLevel_; }
    int attemptScore() const { return score_; }

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindButtons();
    void ChooseSkeleton();
    void ApplySkin();
    void OnAnimationComplete(const std::string& name);
    void CheckDailyPrompt();
    bool Pay(bool shower);
    void Show(const Ref<Button>& b, bool on);
    Routine SkinRoutine();
    Routine AnimRoutine(std::string name, bool loop);
    Routine IdlePause();
    Routine LostPause();
    Routine DeclineAfter(bool offer);
    Routine ShopAnimWhenReady();
    Routine RedressAfter();
    Routine CoinShower(Vec2 from, float delay);
    Routine LivesShower(int count);
    Routine AddCoinsAfter(float delay, int total);
    Routine PopupFor(float seconds);

    bool opened_ = false;        // first opening of this attempt done
    bool paid_ = false;          // this attempt's coins are in the save
    bool pauseRunning_ = false;  // the idle pause between reactions
    bool won_ = false;
    int playedLevel_ = 0;
    int score_ = 0;
    RoutineHandle decline_{};
    GameTool::ListenerToken trialSkin_;
    GameTool::ListenerToken updateData_;
};

}  // namespace pk
