#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Button;
class Label;

// The rate-the-game prompt: on the end page every tenth level (its yes pays CoinRate coins,
// once ever) and the menu's rate page (no coins). Either yes marks the game rated and opens
// its store page.
class RatePanel : public Component {
public:
    Ref<Button> yesBtn;      // the end page's yes
    Ref<Button> laterBtn;    // the end page's later
    Ref<Button> yesMenuBtn;  // the menu page's yes
    Ref<Label> rewardText;   // optional: shows "+" and the reward

    void Awake() override;
    void btnYesRate();
    void btnYesRateManu();
    void btnLaterRate();
    // This game's app page in the store's own scheme, the id encoded.
    static std::string StoreAddress();
    // "+" and the reward: the toast and the panel's line.
    static std::string RewardText();
};

}  // namespace pk
