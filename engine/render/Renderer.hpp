#pragma once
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
    ~Renderer() override;

    // Every renderer that has woken, in the order they woke.
    static const std::vector<Renderer*>& All();

protected:
    virtual void OnAwake() {}
    // A fresh world item with this renderer's sorting.
    DrawItem& AddItem(DrawList& list) const;

private:
    friend class RenderSystem;
    bool visible_ = false;
    bool listed_ = false;
};

}  // namespace pk
