#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Button;

// Asks the player to rate the game. On a level's end page a rating pays CoinRate coins; the
// home screen's rate page (menu) only sends the player to the store page.
class RatePanel : public Component {
public:
    Ref<Button> yesBtn, laterBtn;
    bool menu = false;       // the home screen's page rather than the end page's prompt
    std::string returnPage;  // where the menu page leads back to; empty: the default page

    void Awake() override;
    void btnYesRate();
    void btnYesRateManu();
    void btnLaterRate();

    // The store page the player rates on.
    static std::string StoreAddress();

private:
    void Back();
};

}  // namespace pk
