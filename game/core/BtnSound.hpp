#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Adds the "button" click sound to the button on the same object.
class BtnSound : public Component {
public:
    void Awake() override;
};

}  // namespace pk
