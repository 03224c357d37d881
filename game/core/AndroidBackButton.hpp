#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The back key (escape) presses this object's button.
class AndroidBackButton : public Component {
public:
    void Update() override;
};

}  // namespace pk
