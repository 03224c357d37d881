#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class SplashController : public Component {
public:
    // Loads the scene at build index 1.
    void DoJoinGame();
};

}  // namespace pk
