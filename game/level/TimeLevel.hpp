#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// Shows the game time spent in the level as hh:mm:ss, counting on across respawns.
class TimeLevel : public Component {
public:
    Ref<Label> myText;
    float timer = 0;
    void Awake() override;
    void Update() override;
    static std::string Format(float seconds);
};

}  // namespace pk
