#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Switches its own object off 20 seconds after it was switched on.
class LoadingPanel : public Component {
public:
    void OnEnable() override;

private:
    Routine Close();
};

}  // namespace pk
