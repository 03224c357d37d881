#pragma once
#include "game/core/ListenerToken.hpp"
#include "game/core/SceneSingleton.hpp"

namespace pk {

class Button;
class Label;
class ScrollView;

// The home screen: its first page of the run, the coin and lives offers for a rewarded
// advert, the pages it opens (shop, lives refill, leaderboard) and the way into a level,
// the current one (Play) or one picked on a level map.
class UIController : public SceneSingleton<UIController> {
public:
    Ref<Label> watchAdsCoin, timeRewardCoin;  // the amounts of the advert and timed rewards
    Ref<Label> livesTXT;                      // the stored lives, as stored
    Ref<GameObject> LeaderBoardPanel;
    Ref<ScrollView> scrollSnapRect;  // a page scroller that starts at its first page

    // The buttons bound to the operations below; each one left empty has no handler.
    Ref<Button> playBtn, shopBtn, lifeBtn, refillBtn, coinAdsBtn, lifeAdsBtn, leaderBoardBtn;

    // True until the run's first visit of the home screen has begun: that visit opens the
    // page manager's default page, every later one "GameTitle".
    static bool& fistOpen();

    void OnAwake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpDateLives();
    void OnPressOpenShop();
    void OnPressOpenLife();
    void OnPressRefill(int id);
    void OnPressWatchAdsGetCoin();
    void OnPressWatchAdsGetLife();
    void OpenLeaderBoard();
    void BtnPlay();
    // Starts level `level` (1-based, as on the map) through the loading screen: the scene at
    // build index level + 2. A level the game does not have yet only says so.
    void OnPressClickLevel(int level);
    // Whether level `level` (1-based) has a scene to load.
    static bool LevelExists(int level);

private:
    struct FirstOpen {
        bool value = true;
    };
    void BindButtons();
    GameTool::ListenerToken updateData_;
};

}  // namespace pk
