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
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Listed(); }

void Renderer::Awake() {
    if (!listed_) {
        Listed().push_back(this);
        listed_ = true;
    }
    OnAwake();
}

Renderer::~Renderer() {
    if (!listed_) return;
    auto& l = Listed();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Bounds2D Renderer::bounds() const {
    RenderSystem* rs = engine().GetSystem<RenderSystem>();
    return WorldBounds(rs ? rs->context() : RenderContext{});
}

DrawItem& Renderer::AddItem(DrawList& list) const {
    DrawItem& item = list.AddWorld();
    item.sortLayer = sortingLayer.rank;
    item.order = sortingOrder;
    return item;
}

}  // namespace pk
