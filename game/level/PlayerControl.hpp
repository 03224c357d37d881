#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Developer shortcut: holding Space loads the next scene of the build list (0..8 -> +1, 9 -> 0).
class PlayerControl : public Component {
public:
    void Update() override;
};

}  // namespace pk
