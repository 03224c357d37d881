#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/SortingLayer.hpp"

namespace pk {

class GlyphCache;
class SpriteAtlas;

// What renderers need to know while measuring and submitting.
struct RenderContext {
    const SpriteAtlas* atlas = nullptr;
    GlyphCache* glyphs = nullptr;
};

// A component that puts something in the world list. The render system asks every one of
// them each frame for its world bounds, tests them against the camera (in headless runs too)
// and tells the object's components OnBecameVisible / OnBecameInvisible when that changes;
// visible ones submit their draw items.
class Renderer : public Component {
    // Read for every renderer every frame: kept together, at the front.
    uint32_t revision_ = 0;          // bumped when what the bounds depend on changes
    bool activeAndEnabled_ = false;  // between OnEnable and OnDisable
    bool visible_ = false;
    bool cachesBounds_ = false;
    bool listed_ = false;

public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;

    bool isVisible() const { return visible_; }
    // Empty when there is nothing to show.
    virtual Bounds2D WorldBounds(const RenderContext& ctx) const = 0;
    virtual void Submit(DrawList& list, const RenderContext& ctx) const = 0;
    // The bounds measured with the running render system's sprites and fonts.
    Bounds2D bounds() const;

    void Awake() final;
    // Keep track of whether the renderer is active and enabled, so the render system need not
    // walk the hierarchy for every renderer every frame; subclasses use the hooks below.
    void OnEnable() final;
    void OnDisable() final;
    ~Renderer() override;

    // Every renderer of the engine's world that has woken, in the order they woke, and a
    // count that changes whenever that list does (another engine's renderers move neither).
    static const std::vector<Renderer*>& All(Engine& engine);
    static uint64_t ListGeneration(Engine& engine);
    // Tells the world's renderers apart even when one takes the address of another that went
    // away.
    uint64_t serial() const { return serial_; }

protected:
    virtual void OnAwake() {}
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // A fresh world item with this renderer's sorting.
    DrawItem& AddItem(DrawList& list) const;
    // The transform's LocalToWorld, worked out again only after the transform or an ancestor
    // changed (its version moved): renderers ask for it every frame, most of them standing still.
    const Affine& WorldMatrix() const;
    // For renderers whose bounds follow only from their transform, the sprite atlas and state
    // whose setters call BoundsChanged(): the render system then keeps their bounds from
    // frame to frame and measures again only when one of those changed.
    void CacheBounds() { cachesBounds_ = true; }
    void BoundsChanged() { ++revision_; }

private:
    friend class RenderSystem;
    uint64_t serial_ = 0;
    size_t listIndex_ = 0;  // where in the world's list, holes counted
    mutable bool worldValid_ = false;
    mutable unsigned worldVersion_ = 0;
    mutable Affine world_;
};

}  // namespace pk
