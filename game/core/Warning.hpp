#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Switches its own object off when anything enters its trigger.
class Warning : public Component {
public:
    void OnTriggerEnter2D(Collider2D*) override;
};

}  // namespace pk
