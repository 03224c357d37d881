#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Keeps its object alive across scene loads (the catalogue holder, the services object).
class DontDestroy : public Component {
public:
    void Awake() override;
};

}  // namespace pk
