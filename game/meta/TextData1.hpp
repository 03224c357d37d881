#pragma once
#include "engine/core/Routine.hpp"
#include "game/meta/TextData.hpp"

namespace pk {

// A TextData that also counts coins up: AddCoins (the new total) makes it run through
// rising whole numbers from the value it showed to the new one, then show the save again.
class TextData1 : public TextData {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Starts the count towards target (what AddCoins does).
    void CountTo(float target);

private:
    Routine Count(float from, float target);
    RoutineHandle count_{};
    GameTool::ListenerToken addCoins_;
    float shown_ = 0;  // the value the running count shows now
};

}  // namespace pk
