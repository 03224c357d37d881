#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// The back key (escape) presses this object's button. When several are up at once (a
// prompt over a page), only the one drawn on top answers, so one press goes back one step.
class AndroidBackButton : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Stack {
        std::vector<Ref<AndroidBackButton>> shown;  // in the order they came up
        long handledFrame = -1;                     // one step back per press, even when the press shows another
    };
    static Stack& stack();
    // The button that answers this press: the topmost on screen, the latest shown among equals.
    static AndroidBackButton* Top();
};

}  // namespace pk
