/*
 * Keeps the process-wide list of woken renderers, which the render system mirrors, and caches each
 * renderer's world matrix. Awake adds to the list and the destructor removes from it, both moving
 * the generation so that mirrors know to resync.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/RenderSystem.hpp"

namespace pk {
namespace {
std::vector<Renderer*>& Listed() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t g_listGeneration = 0;
uint64_t g_serial = 0;
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Listed(); }
uint64_t Renderer::ListGeneration() { return g_listGeneration; }

void Renderer::Awake() {
    if (!listed_) {
        Listed().push_back(this);
        listed_ = true;
        // Counted up before use, so serials start at 1 and 0 means not yet woken.
        serial_ = ++g_serial;
        ++g_listGeneration;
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
    // A renderer that never woke isn't in the list, and the generation needn't move.
    if (!listed_) return;
    auto& l = Listed();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    ++g_listGeneration;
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
