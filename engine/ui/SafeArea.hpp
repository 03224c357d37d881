#pragma once
#include "engine/ui/UiBehaviour.hpp"

namespace pk {

class Canvas;

// Keeps its rectangle inside the screen's safe area (ScreenOf: clear of a notch, rounded
// corners, a gesture bar, and of an advert banner while one is shown): a full-screen panel
// directly under a canvas with this component holds whatever must be seen or pressed, while
// backdrops beside it still reach the edges. Each edge is inset by the device's inset there,
// at least `margin` reference pixels.
// With `fit`, it is a designSize box instead (a page laid out for 1920 x 1080, all centred),
// scaled down as needed to fit the safe area and centred in it.
class SafeArea : public UiBehaviour {
public:
    float margin = 0;
    bool clearOfBanner = true;
    bool fit = false;
    Vec2 designSize{1920, 1080};
    void BeforeChildLayout() override;

private:
    Ref<Canvas> canvas_;
};

}  // namespace pk
