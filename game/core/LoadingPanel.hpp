#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Switches its own object off `seconds` (20 unless the scene says) after it was switched on.
class LoadingPanel : public Component {
public:
    float seconds = 20;
    void OnEnable() override;

private:
    Routine Close();
};

}  // namespace pk
