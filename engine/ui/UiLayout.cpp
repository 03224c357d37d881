/*
 * Flattens the active canvases into a list of nodes, each with its rect, transform to canvas
 * pixels, alpha, clip and input flags. Build sorts the outermost canvases and calls Visit on each,
 * which settles an object before its children, so they can inherit from its finished node. The
 * graphics list comes out in back-to-front order, which Raycast walks in reverse. Nodes hold plain
 * pointers and are good only until the next Build.
 */
#include "engine/ui/UiLayout.hpp"

#include <algorithm>
#include <cmath>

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

// A canvas below another enabled one is not a root of its own; Visit reaches it as an ordinary
// child, with the outer canvas's sort layer.
bool UnderAnotherCanvas(const GameObject* go) {
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

UiRect CanvasBox(const Affine& m, const UiRect& r) {
    // All four corners are needed, as a turned rect can have its extremes at any of them: a 100 by
    // 100 square turned 45 degrees needs a box about 141 wide.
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

// Most UI objects are not turned: no sine and cosine for them.
Affine Trs(Vec2 t, float degrees, Vec2 s) {
    if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
    return Affine::TRS(t, degrees, s);
}

}  // namespace

UiLayout::Roles UiLayout::RolesOf(Component& c) {
    // The casts run once for each concrete type and the answer is kept across builds, since a
    // type's roles cannot change.
    const std::type_info* type = &typeid(c);
    auto it = roles_.find(type);
    if (it != roles_.end()) return it->second;
    Roles r;
    r.behaviour = dynamic_cast<UiBehaviour*>(&c) != nullptr;
    r.group = dynamic_cast<CanvasGroup*>(&c) != nullptr;
    r.graphic = dynamic_cast<Graphic*>(&c) != nullptr;
    r.selectable = dynamic_cast<Selectable*>(&c) != nullptr;
    r.scroll = dynamic_cast<ScrollView*>(&c) != nullptr;
    r.rect = dynamic_cast<RectTransform*>(&c) != nullptr;
    r.mask = dynamic_cast<RectMask*>(&c) != nullptr;
    roles_.emplace(type, r);
    return r;
}

void UiLayout::Build(Engine& engine) {
    nodes_.clear();
    graphics_.clear();
    selectables_.clear();
    clipRoots_.clear();
    index_.clear();

    canvases_.clear();
    for (Canvas* c : Canvas::Enabled(engine)) {
        GameObject* go = c->gameObject();
        if (go->destroyed() || !go->activeInHierarchy() || UnderAnotherCanvas(go)) continue;
        canvases_.push_back(c);
    }
    // Instance ids are unique, so this order is total: no stable sort (and its buffer) needed.
    std::sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject()->instanceId() < b->gameObject()->instanceId();
    });

    for (Canvas* c : canvases_) {
        float s = c->ScaleFactor();
        Vec2 size = c->LayoutSize();
        // The canvas is the screen: it ignores whatever holds it and sits at the origin.
        Transform* t = c->transform();
        if (t->localPosition() != Vec2{}) t->SetLocalPosition({});
        if (t->localScale() != Vec2(s, s)) t->SetLocalScale({s, s});
        if (t->localRotation() != 0) t->SetLocalRotation(0);
        Visit(c->gameObject(), -1, {0, 0, size.x, size.y}, Affine{}, c->sortOrder);
    }
    // Visit appends in tree order, but Find does a binary search, so the index must be sorted once
    // all canvases are in.
    std::sort(index_.begin(), index_.end());
}

void UiLayout::Visit(GameObject* go, int parent, const UiRect& parentRect, const Affine& parentToCanvas,
                     int sortLayer) {
    // The whole subtree is left out, so Find returns null for everything in it.
    if (!go->activeSelf() || go->destroyed()) return;
    const bool isRoot = parent < 0;
    // This object's parts sit at the end of parts_ while it is laid out; children add theirs
    // after them and take them away again.
    const size_t first = parts_.size();
    RectTransform* rt = nullptr;
    for (auto& c : go->components()) {
        Roles r = RolesOf(*c);
        if (r.rect && !rt) rt = static_cast<RectTransform*>(c.get());
        if (r.behaviour || r.group || r.graphic || r.selectable || r.mask) parts_.push_back({c.get(), r});
    }
    const size_t last = parts_.size();
    // Runs before this object's own rect is worked out as well, so changes made here count in the
    // same pass.
    for (size_t i = first; i < last; ++i)
        if (parts_[i].roles.behaviour && parts_[i].c->enabled())
            static_cast<UiBehaviour*>(parts_[i].c)->BeforeChildLayout();

    Transform* t = go->transform();
    UiRect rect;
    Affine local;
    if (isRoot) {
        rect = parentRect;
        local = Trs(t->localPosition(), 0, t->localScale());
    } else {
        if (rt) {
            rt->Layout(parentRect);
            rect = rt->rect();
        } else {
            // Without a RectTransform the object covers its parent's rect, written in its own
            // coordinates. With a local position of 30, a parent x of 0 becomes -30, and the
            // transform adds the 30 back.
            rect = {parentRect.x - t->localPosition().x, parentRect.y - t->localPosition().y, parentRect.w,
                    parentRect.h};
        }
        Vec2 scale = t->localScale(), offset;
        for (size_t i = first; i < last; ++i)
            if (parts_[i].roles.behaviour && parts_[i].c->enabled()) {
                auto* b = static_cast<UiBehaviour*>(parts_[i].c);
                Vec2 vs = b->visualScale();
                // Scales multiply and offsets add up over the behaviours. They go into the
                // transform only, so rect keeps its laid-out size.
                scale = {scale.x * vs.x, scale.y * vs.y};
                offset += b->visualOffset();
            }
        local = Trs(t->localPosition() + offset, t->localRotation(), scale);
    }

    UiNode n;
    n.go = go;
    n.rectTransform = rt;
    n.parent = parent;
    n.localToCanvas = parentToCanvas * local;
    n.rect = rect;
    n.sortLayer = sortLayer;
    if (!isRoot) {
        // This reference must not be used after the push_back below, which may move the nodes.
        const UiNode& p = nodes_[static_cast<size_t>(parent)];
        n.alpha = p.alpha;
        n.raycastable = p.raycastable;
        n.interactable = p.interactable;
        n.clipped = p.clipped;
        n.clip = p.clip;
    }
    bool clipHere = false;
    for (size_t i = first; i < last; ++i) {
        const Part& part = parts_[i];
        if (!part.c->enabled()) continue;
        if (part.roles.group) {
            auto* g = static_cast<CanvasGroup*>(part.c);
            // Alphas multiply down the tree, so 0.5 inside 0.5 shows at 0.25. The two flags can
            // only be switched off on the way down; a child cannot turn them back on.
            n.alpha *= g->alpha;
            n.raycastable = n.raycastable && g->blocksRaycasts;
            n.interactable = n.interactable && g->interactable;
        } else if (part.roles.behaviour) {
            auto* b = static_cast<UiBehaviour*>(part.c);
            n.alpha *= b->visualAlpha();
            if (b->blocksInteraction()) n.raycastable = n.interactable = false;
            // The viewport is only noted here; it is clipped when Visit reaches it further down.
            if (part.roles.scroll)
                if (RectTransform* v = static_cast<ScrollView*>(b)->viewportRect())
                    clipRoots_.push_back(v->gameObject());
        } else if (part.roles.mask) {
            clipHere = true;
        }
    }
    if (clipHere || std::find(clipRoots_.begin(), clipRoots_.end(), go) != clipRoots_.end()) {
        UiRect box = CanvasBox(n.localToCanvas, rect);
        // Intersecting means a nested mask can narrow the visible area but not widen it. The clip
        // applies to this object's own graphics too.
        n.clip = n.clipped ? n.clip.Intersect(box) : box;
        n.clipped = true;
    }
    if (rt) rt->SetCanvasTransform(n.localToCanvas);

    int index = static_cast<int>(nodes_.size());
    index_.emplace_back(go, index);
    nodes_.push_back(n);
    for (size_t i = first; i < last; ++i) {
        const Part& part = parts_[i];
        if (!part.c->enabled()) continue;
        // Added before the children are visited, which puts children on top of their parent.
        if (part.roles.graphic) graphics_.emplace_back(static_cast<Graphic*>(part.c), index);
        if (part.roles.selectable) selectables_.push_back(static_cast<Selectable*>(part.c));
    }
    parts_.resize(first);
    Affine toCanvas = n.localToCanvas;
    // A copy of the children (a child's layout may re-parent things), kept on a shared stack.
    const size_t from = pending_.size();
    pending_.insert(pending_.end(), t->children().begin(), t->children().end());
    const size_t to = pending_.size();
    // Goes by index, because nested visits add to pending_ and may move its storage.
    for (size_t i = from; i < to; ++i) Visit(pending_[i]->gameObject(), index, rect, toCanvas, sortLayer);
    pending_.resize(from);
}

const UiNode* UiLayout::Find(const GameObject* go) const {
    // Real indices start at 0, so the pair with -1 sorts just before the entry for go, and the
    // search lands on that entry if there is one.
    auto it = std::lower_bound(index_.begin(), index_.end(), std::pair<const GameObject*, int>(go, -1));
    return it == index_.end() || it->first != go ? nullptr : &nodes_[static_cast<size_t>(it->second)];
}

GameObject* UiLayout::Raycast(Vec2 p) const {
    for (size_t i = graphics_.size(); i-- > 0;) {
        auto [g, index] = graphics_[i];
        const UiNode& n = nodes_[static_cast<size_t>(index)];
        if (!n.raycastable || !g->raycastTarget) continue;
        if (n.clipped && !n.clip.Contains(p)) continue;
        // The point is taken back into the widget's own coordinates, so a turned widget is hit by
        // its true shape, while the clip above is an upright box in canvas pixels.
        if (n.rect.Contains(n.localToCanvas.Inverse().Apply(p))) return n.go;
    }
    return nullptr;
}

}  // namespace pk
