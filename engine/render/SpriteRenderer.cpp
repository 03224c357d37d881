/*
 * Turns a sprite name, size and flips into world bounds and draw items. The name is resolved to an
 * id lazily and cached, and both the bounds and Submit go through that cache. Setters that alter
 * the drawn area report it with BoundsChanged, while colour and draw mode are plain members that
 * leave the bounds alone.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/SpriteAtlas.hpp"

PK_ENUM_NAMES(pk::SpriteDrawMode, {{"Simple", pk::SpriteDrawMode::Simple}, {"Sliced", pk::SpriteDrawMode::Sliced}});

namespace pk {

namespace {
// Says once per name that a sprite is missing: it has no bounds, so it never reaches drawing.
const AtlasSprite* FindOrWarn(const SpriteAtlas* atlas, SpriteId id) {
    // No atlas or id 0 is an ordinary empty state and gives null without a warning.
    if (!atlas || id == 0) return nullptr;
    const AtlasSprite* s = atlas->Find(id);
    // Shared by all renderers for the life of the process, so a hundred objects with the same
    // missing sprite log one line.
    static std::unordered_set<SpriteId> warned;
    if (!s && warned.insert(id).second)
        Log::Warning("SpriteRenderer: no sprite named \"" + SpriteNames::Name(id) + "\"");
    return s;
}
}  // namespace

SpriteId SpriteRenderer::CurrentId() const {
    if (!interned_) {
        spriteId_ = SpriteNames::Intern(spriteName_);
        interned_ = true;
    }
    return spriteId_;
}

void SpriteRenderer::SetSprite(std::string_view name) {
    // Compares names only once the id is cached; an unchanged name then keeps both the id and the
    // bounds.
    if (interned_ && spriteName_ == name) return;
    spriteName_ = std::string(name);
    interned_ = false;
    BoundsChanged();
}

void SpriteRenderer::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    BoundsChanged();
}

void SpriteRenderer::SetFlipX(bool on) {
    if (on == flipX_) return;
    flipX_ = on;
    BoundsChanged();
}

void SpriteRenderer::SetFlipY(bool on) {
    if (on == flipY_) return;
    flipY_ = on;
    BoundsChanged();
}

Vec2 SpriteRenderer::DrawnSize(const RenderContext& ctx) const {
    // One non-zero component is enough for size_ to win, so {2, 0} is drawn with no height.
    // Otherwise 100 pixels make one unit: 128 x 64 becomes 1.28 x 0.64.
    if (size_.x != 0 || size_.y != 0) return size_;
    const AtlasSprite* s = ctx.atlas ? ctx.atlas->Find(CurrentId()) : nullptr;
    return s ? Vec2{s->width * 0.01f, s->height * 0.01f} : Vec2{};
}

Bounds2D SpriteRenderer::WorldBounds(const RenderContext& ctx) const {
    Bounds2D b;
    const AtlasSprite* s = FindOrWarn(ctx.atlas, CurrentId());
    if (!s) return b;
    Vec2 sz = DrawnSize(ctx);
    Vec2 lo{-s->pivot.x * sz.x, -s->pivot.y * sz.y};
    Vec2 hi = lo + sz;
    // Flipping mirrors about the pivot.
    if (flipX_) lo.x = -lo.x, hi.x = -hi.x;
    // With size 2 x 1 and pivot (0.25, 0.5), x runs from -0.5 to 1.5; flipX_ makes lo.x 0.5 and
    // hi.x -1.5. After a flip, lo and hi are opposite corners, not minimum and maximum.
    if (flipY_) lo.y = -lo.y, hi.y = -hi.y;
    b.AddTransformedRect(WorldMatrix(), lo, hi);
    return b;
}

void SpriteRenderer::Submit(DrawList& list, const RenderContext&) const {
    SpriteId id = CurrentId();
    if (id == 0 || color.a <= 0) return;
    DrawItem& item = AddItem(list);
    item.kind = DrawItem::Kind::Sprite;
    item.spriteId = id;
    item.transform = WorldMatrix();
    item.color = color;
    item.flipX = flipX_;
    item.flipY = flipY_;
    // Passed on as stored, so {0, 0} still stands for the sprite's own size and whoever draws the
    // item has to resolve it.
    item.size = size_;
    item.sliced = drawMode == SpriteDrawMode::Sliced;
}

// Binds the private members directly, not through the setters. interned_ starts out false, so a
// name filled in before the first CurrentId call is still picked up.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::spriteName_)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size_);
}

PK_REGISTER_COMPONENT(SpriteRenderer, &SpriteRenderer::Reflect);

}  // namespace pk
