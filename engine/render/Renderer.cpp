#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/RenderSystem.hpp"

namespace pk {
namespace {
// One world's renderers, kept in its Engine::parts().
struct Listed {
    std::vector<Renderer*> all;
    uint64_t generation = 0;
    uint64_t serial = 0;
};
Listed& ListOf(Engine& engine) { return engine.parts().Get<Listed>(); }
}  // namespace

const std::vector<Renderer*>& Renderer::All(Engine& engine) { return ListOf(engine).all; }
uint64_t Renderer::ListGeneration(Engine& engine) { return ListOf(engine).generation; }

void Renderer::Awake() {
    if (!listed_) {
        Listed& l = ListOf(engine());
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
    l.all.erase(std::remove(l.all.begin(), l.all.end(), this), l.all.end());
    ++l.generation;
}

Bounds2D Renderer::bounds() const {
    RenderSystem* rs = engine().GetSystem<RenderSystem>();
    return WorldBounds(rs ? rs->context() : RenderContext{});
}

const Affine& Renderer::WorldMatrix() const {
    unsigned v = transform()->version();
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
