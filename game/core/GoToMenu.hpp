/*
 * Declares a stateless component whose one call opens the main menu.
 */
#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class GoToMenu : public Component {
public:
    void LoadMainMenu();
};

}  // namespace pk
