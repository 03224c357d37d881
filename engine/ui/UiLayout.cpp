#include "engine/ui/UiLayout.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Selectable.hpp"

namespace pk {

namespace {

bool UnderAnotherCanvas(const GameObject* go) {
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

UiRect CanvasBox(const Affine& m, const UiRect& r) {
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.x + r.w, r.y}), m.Apply(r.max()), m.Apply({r.x, r.y + r.h})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (Vec2 v : c) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void UiLayout::Build(Engine& engine) {
    nodes_.clear();
    graphics_.clear();
    selectables_.clear();
    clipRoots_.clear();
    index_.clear();

    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::Enabled()) {
        GameObject* go = c->gameObject();
        if (&c->engine() != &engine || go->destroyed() || !go->activeInHierarchy() || UnderAnotherCanvas(go)) continue;
        canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject()->instanceId() < b->gameObject()->instanceId();
    });

    for (Canvas* c : canvases) {
        float s = c->ScaleFactor();
        Vec2 ref = c->referenceSize;
        Vec2 offset{(Canvas::kWidth - ref.x * s) * 0.5f, (Canvas::kHeight - ref.y * s) * 0.5f};
        // The canvas is the screen: it ignores whatever holds it and sits at the origin.
        Transform* t = c->transform();
        if (t->localPosition() != offset) t->SetLocalPosition(offset);
        if (t->localScale() != Vec2(s, s)) t->SetLocalScale({s, s});
        if (t->localRotation() != 0) t->SetLocalRotation(0);
        Visit(c->gameObject(), -1, {0, 0, ref.x, ref.y}, Affine{}, c->sortOrder);
    }
}

void UiLayout::Visit(GameObject* go, int parent, const UiRect& parentRect, const Affine& parentToCanvas,
                     int sortLayer) {
    if (!go->activeSelf() || go->destroyed()) return;
    const bool isRoot = parent < 0;
    RectTransform* rt = go->GetComponent<RectTransform>();
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && b->enabled()) b->BeforeChildLayout();

    Transform* t = go->transform();
    UiRect rect;
    Affine local;
    if (isRoot) {
        rect = parentRect;
        local = Affine::TRS(t->localPosition(), 0, t->localScale());
    } else {
        if (rt) {
            rt->Layout(parentRect);
            rect = rt->rect();
        } else {
            rect = {parentRect.x - t->localPosition().x, parentRect.y - t->localPosition().y, parentRect.w, parentRect.h};
        }
        Vec2 scale = t->localScale(), offset;
        for (auto& c : go->components())
            if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && b->enabled()) {
                Vec2 vs = b->visualScale();
                scale = {scale.x * vs.x, scale.y * vs.y};
                offset += b->visualOffset();
            }
        local = Affine::TRS(t->localPosition() + offset, t->localRotation(), scale);
    }

    UiNode n;
    n.go = go;
    n.rectTransform = rt;
    n.parent = parent;
    n.localToCanvas = parentToCanvas * local;
    n.rect = rect;
    n.sortLayer = sortLayer;
    if (!isRoot) {
        const UiNode& p = nodes_[static_cast<size_t>(parent)];
        n.alpha = p.alpha;
        n.raycastable = p.raycastable;
        n.interactable = p.interactable;
        n.clipped = p.clipped;
        n.clip = p.clip;
    }
    bool clipHere = false;
    for (auto& c : go->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            n.alpha *= g->alpha;
            n.raycastable = n.raycastable && g->blocksRaycasts;
            n.interactable = n.interactable && g->interactable;
        } else if (auto* b = dynamic_cast<UiBehaviour*>(c.get())) {
            n.alpha *= b->visualAlpha();
            if (b->blocksInteraction()) n.raycastable = n.interactable = false;
            if (auto* sv = dynamic_cast<ScrollView*>(b))
                if (RectTransform* v = sv->viewportRect()) clipRoots_.push_back(v->gameObject());
        } else if (dynamic_cast<RectMask*>(c.get())) {
            clipHere = true;
        }
    }
    if (clipHere || std::find(clipRoots_.begin(), clipRoots_.end(), go) != clipRoots_.end()) {
        UiRect box = CanvasBox(n.localToCanvas, rect);
        n.clip = n.clipped ? n.clip.Intersect(box) : box;
        n.clipped = true;
    }
    if (rt) rt->SetCanvasTransform(n.localToCanvas);

    int index = static_cast<int>(nodes_.size());
    index_[go] = index;
    nodes_.push_back(n);
    for (auto& c : go->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics_.emplace_back(g, index);
        if (auto* s = dynamic_cast<Selectable*>(c.get())) selectables_.push_back(s);
    }
    Affine toCanvas = n.localToCanvas;
    for (Transform* ch : std::vector<Transform*>(t->children()))
        Visit(ch->gameObject(), index, rect, toCanvas, sortLayer);
}

const UiNode* UiLayout::Find(const GameObject* go) const {
    auto it = index_.find(go);
    return it == index_.end() ? nullptr : &nodes_[static_cast<size_t>(it->second)];
}

GameObject* UiLayout::Raycast(Vec2 p) const {
    for (size_t i = graphics_.size(); i-- > 0;) {
        auto [g, index] = graphics_[i];
        const UiNode& n = nodes_[static_cast<size_t>(index)];
        if (!n.raycastable || !g->raycastTarget) continue;
        if (n.clipped && !n.clip.Contains(p)) continue;
        if (n.rect.Contains(n.localToCanvas.Inverse().Apply(p))) return n.go;
    }
    return nullptr;
}

}  // namespace pk
