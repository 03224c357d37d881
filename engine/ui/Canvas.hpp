#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// The root of a UI tree. Its children are laid out in a referenceSize rectangle that is
// scaled to fit the 1920 x 1080 canvas the renderer letterboxes onto the screen. Canvases
// draw (and take pointer events) in sortOrder, then in the order they were created.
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
};

}  // namespace pk
