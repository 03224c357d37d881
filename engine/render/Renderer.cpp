#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/RenderSystem.hpp"

namespace pk {
namespace {
// One world's renderers, kept in its Engine::parts().
struct Listed {
    // A renderer that goes leaves a hole, closed up at the next look at the list: a scene of
    // many thousands going at once costs one pass, not one search each.
    std::vector<Renderer*> all;
    size_t holes = 0;
    uint64_t generation = 0;
    uint64_t serial = 0;
};
Listed& ListOf(Engine& engine) { return engine.parts().Get<Listed>(); }
}  // namespace

const std::vector<Renderer*>& Renderer::All(Engine& engine) {
    Listed& l = ListOf(engine);
    if (l.holes > 0) {
        size_t kept = 0;
        for (Renderer* r : l.all)
            if (r) {
                r->listIndex_ = kept;
                l.all[kept++] = r;
            }
        l.all.resize(kept);
        l.holes = 0;
    }
    return l.all;
}
uint64_t Renderer::ListGeneration(Engine& engine) { return ListOf(engine).generation; }

void Renderer::Awake() {
    if (!listed_) {
        Listed& l = ListOf(engine());
        listIndex_ = l.all.size();
        l.all.push_back(this);
        listed_ = true;
        serial_ = ++l.serial;
        ++l.generation;
    }
    OnAwake();
}

void Renderer::OnEnable() {
    activeAndEnabled_ = true;
    OnRendererEnable();
}

void Renderer::OnDisable() {
    activeAndEnabled_ = false;
    OnRendererDisable();
}

Renderer::~Renderer() {
    if (!listed_) return;
    Listed& l = ListOf(engine());
    l.all[listIndex_] = nullptr;
    ++l.holes;
    ++l.generation;
}

Bounds2D Renderer::bounds() const {
    RenderSystem* rs = engine().GetSystem<RenderSystem>();
    return WorldBounds(rs ? rs->context() : RenderContext{});
}

const Affine& Renderer::WorldMatrix() const {
    unsigned v = transform()->version();
    // worldVersion_ starts at 0, which could equal a real version, so worldValid_ marks the first
    // computation.
    if (!worldValid_ || v != worldVersion_) {
        world_ = transform()->LocalToWorld();
        worldVersion_ = v;
        worldValid_ = true;
    }
    return world_;
}

DrawItem& Renderer::AddItem(DrawList& list) const {
    DrawItem& item = list.AddWorld();
    item.sortLayer = sortingLayer.rank;
    item.order = sortingOrder;
    return item;
}

}  // namespace pk
