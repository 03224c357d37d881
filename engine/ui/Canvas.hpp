#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// The root of a UI tree. It covers the whole screen: its children are laid out in a rectangle
// of the screen's shape, scaled so that the referenceSize fits in it (at 16:9 that rectangle
// is referenceSize itself; wider screens widen it, a 4:3 one scales it down), so widgets
// anchored to an edge stay at that edge on every screen. Canvases draw (and take pointer
// events) in sortOrder, then in the order they were created.
class Canvas : public Component {
public:
    static constexpr float kWidth = 1920, kHeight = 1080;
    Vec2 referenceSize{kWidth, kHeight};
    int sortOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The engine's enabled canvases on active objects, unsorted.
    static const std::vector<Canvas*>& Enabled(Engine& engine);
    // How many canvas pixels one reference pixel covers.
    float ScaleFactor() const;
    // The rectangle its children are laid out in, in reference pixels from the top-left.
    Vec2 LayoutSize() const;
};

}  // namespace pk
