#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteNames.hpp"

namespace pk {

enum class SpriteDrawMode { Simple, Sliced };

// Draws one sprite ("group/name") at its transform, pivot at the transform's origin. What its
// bounds depend on changes through setters, so the render system keeps them between frames.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { CacheBounds(); }

    Color color = Color::White();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    const std::string& sprite() const { return spriteName_; }
    SpriteId spriteId() const { return CurrentId(); }
    void SetSprite(std::string_view name);
    void SetSprite(SpriteId id) { SetSprite(SpriteNames::Name(id)); }
    // World units, for Sliced (and Simple when set); {0,0} = the sprite's own size.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool on);
    void SetFlipY(bool on);
    // The sprite's size in world units as drawn (before the transform's scale).
    Vec2 DrawnSize(const RenderContext& ctx) const;

    Bounds2D WorldBounds(const RenderContext& ctx) const override;
    void Submit(DrawList& list, const RenderContext& ctx) const override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    // The id of spriteName_, interned on first use after a change.
    SpriteId CurrentId() const;
    std::string spriteName_;  // "group/name"
    Vec2 size_;
    bool flipX_ = false, flipY_ = false;
    mutable bool interned_ = false;
    mutable SpriteId spriteId_ = 0;
};

}  // namespace pk
