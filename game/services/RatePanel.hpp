#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Button;
class Label;

// Asks the player to rate the game. On a level's end page (every tenth level) a rating pays
// CoinRate coins, once ever; the home screen's rate page (menu) only sends the player to the
// store page. Either yes marks the game rated.
class RatePanel : public Component {
public:
    Ref<Button> yesBtn, laterBtn;
    bool menu = false;       // the home screen's page rather than the end page's prompt
    std::string returnPage;  // where the menu page leads back to; empty: the default page
    Ref<Label> rewardText;   // optional: shows "+" and the reward

    void Awake() override;
    void btnYesRate();
    void btnYesRateManu();
    void btnLaterRate();
    // This game's app page in the store's own scheme, the id encoded.
    static std::string StoreAddress();
    // "+" and the reward: the toast and the panel's line.
    static std::string RewardText();

private:
    void Back();
};

}  // namespace pk
