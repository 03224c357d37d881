/*
 * Gives a scene object a method that ends the game.
 */
#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class QuitButton : public Component {
public:
    void QuitGame();
};

}  // namespace pk
