#pragma once
#include "engine/ui/UiBehaviour.hpp"

namespace pk {

// Marks a widget along the bottom of the screen, an advert banner, as a strip the rest of the
// screen keeps free while it is shown: every SafeArea lifts its bottom edge above it.
class BannerStrip : public UiBehaviour {
public:
    void Update() override;
    void OnDisable() override;
};

}  // namespace pk
