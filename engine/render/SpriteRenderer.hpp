#pragma once
#include <string>

#include "engine/render/Renderer.hpp"

namespace pk {

enum class SpriteDrawMode { Simple, Sliced };

// Draws one sprite ("group/name") at its transform, pivot at the transform's origin.
class SpriteRenderer : public Renderer {
public:
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size;  // world units, for Sliced (and Simple when set); {0,0} = the sprite's own size

    const std::string& sprite() const { return spriteName; }
    SpriteId spriteId() const { return CurrentId(); }
    void SetSprite(std::string_view name) { spriteName = std::string(name); }
    void SetSprite(SpriteId id) { spriteName = SpriteNames::Name(id); }
    // The sprite's size in world units as drawn (before the transform's scale).
    Vec2 DrawnSize(const RenderContext& ctx) const;

    Bounds2D WorldBounds(const RenderContext& ctx) const override;
    void Submit(DrawList& list, const RenderContext& ctx) const override;

    std::string spriteName;  // "group/name"; may be changed directly, SetSprite is the same

private:
    // The id of spriteName, re-interned only when the name changed.
    SpriteId CurrentId() const;
    mutable SpriteId spriteId_ = 0;
    mutable std::string internedName_;
};

}  // namespace pk
