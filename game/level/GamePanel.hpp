#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// Shows each control's hint until the player has pressed that control once.
class GamePanel : public Component {
public:
    std::vector<Ref<GameObject>> buttons;
    void Start() override;
};

}  // namespace pk
