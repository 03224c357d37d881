#pragma once
#include <string>

#include "engine/render/Renderer.hpp"

namespace pk {

enum class TextAlignment { Left, Center, Right };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Text in the world (floating scores, signs). fontSize is in pixels at the reference
// resolution, so 100 makes a line one world unit tall. The anchor says which point of the
// text block sits at the transform's origin; alignment lines the rows up within the block.
class TextMesh : public Renderer {
public:
    std::string text;
    float fontSize = 50;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    Color outlineColor = Color::Clear();

    // The block's size in world units (before the transform's scale).
    Vec2 Measure(const RenderContext& ctx) const;
    Bounds2D WorldBounds(const RenderContext& ctx) const override;
    void Submit(DrawList& list, const RenderContext& ctx) const override;

private:
    // The block's centre relative to the origin, in local units.
    Vec2 BlockCentre(Vec2 size) const;
};

}  // namespace pk
