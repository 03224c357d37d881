#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The first menu hint: shown while "tutorial" is 0.
class tutorialUI : public Component {
public:
    void Start() override;
    void MenuClick();
};

}  // namespace pk
