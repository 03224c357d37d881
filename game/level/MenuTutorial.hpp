#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The second menu hint: shown while "tutorial" is 1.
class MenuTutorial : public Component {
public:
    void Start() override;
    void MenuClick();
};

}  // namespace pk
