/*
 * Declares a component that stores a preference flag on start.
 */
#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class SetFirstRun : public Component {
public:
    void Start() override;
};

}  // namespace pk
