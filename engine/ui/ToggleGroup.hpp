#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, clicking the one that is on
// leaves it on, so exactly one stays on (tabs, radio choices).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyOn(Toggle* on);
    bool AnyOtherOn(const Toggle* except) const;
    Toggle* ActiveToggle() const;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace pk
