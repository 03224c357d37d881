#pragma once
#include "engine/ui/UiBehaviour.hpp"

namespace pk {

class Canvas;

// Keeps its rectangle inside the screen's safe area (ScreenOf: clear of a notch, rounded
// corners, a gesture bar): a full-screen panel directly under a canvas with this component
// holds whatever must be seen or pressed, while backdrops beside it still reach the edges.
// Each edge is inset by the device's inset there, at least `margin` reference pixels.
class SafeArea : public UiBehaviour {
public:
    float margin = 0;
    void BeforeChildLayout() override;

private:
    Ref<Canvas> canvas_;
};

}  // namespace pk
