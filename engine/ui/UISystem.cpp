/*
 * Turns each frame's input into calls on widgets and hands the laid-out graphics to the draw list.
 * BeginFrame handles pointer events first, then scripted clicks, then keyboard and gamepad
 * navigation; Submit draws later from a fresh layout. They share one cached layout guarded by
 * dirty_, which is set whenever handlers or game code may have changed the tree, so the next query
 * rebuilds it. A pointer's press and drag targets are chosen when it goes down and kept in
 * pointers_ until it goes up.
 */
#include "engine/ui/UISystem.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace pk {

void UISystem::EnsureLayout() {
    if (!dirty_) return;
    layout_.Build(engine_);
    dirty_ = false;
}

const UiLayout& UISystem::Layout() {
    // Forced, because game code can move widgets without setting dirty_. The returned reference is
    // to the shared layout, whose contents change at the next rebuild.
    dirty_ = true;
    EnsureLayout();
    return layout_;
}

GameObject* UISystem::Raycast(Vec2 p) {
    dirty_ = true;
    EnsureLayout();
    return layout_.Raycast(p);
}

void UISystem::BeginFrame(Engine& engine) {
    dirty_ = true;
    Input* in = engine.GetSystem<Input>();
    if (!in) return;
    if (in->frame() != engine.clock().frameCount) {
        // Added before the input system: these would be last frame's events a second time.
        if (!orderWarned_) Log::Error("the UI system must be added after the input system; UI input is ignored");
        orderWarned_ = true;
        return;
    }
    for (const InputEvent& e : in->pointerEvents()) HandlePointer(e);
    for (const std::string& path : in->TakeClicks()) Click(path);
    Navigate(*in);
}

void UISystem::EndFrame(Engine&) {
    // Laid out even with nothing to draw on, so game code reads settled widget positions.
    if (drawList_)
        Submit(*drawList_);
    else if (!pulled_)
        Layout();
}

void UISystem::Submit(DrawList& list) {
    dirty_ = true;
    EnsureLayout();
    Selectable* sel = selected_.Get();
    for (Selectable* s : layout_.selectables()) s->ApplyStateTint(s == sel);
    UiDrawContext ctx;
    ctx.list = &list;
    ctx.spriteSize = &spriteSize_;
    // Goes in layout order, parents before children. Raycast walks the same list backwards, so the
    // graphic submitted last is the first to be hit.
    for (auto [g, index] : layout_.graphics()) {
        const UiNode& n = layout_.nodes()[static_cast<size_t>(index)];
        ctx.localToCanvas = n.localToCanvas;
        ctx.rect = n.rect;
        ctx.alpha = n.alpha;
        ctx.sortLayer = n.sortLayer;
        ctx.clipped = n.clipped;
        ctx.clip = n.clip;
        g->Submit(ctx);
    }
    // Handlers run after this may change the tree; the next query lays out afresh.
    dirty_ = true;
}

void UISystem::OnSceneUnloaded(Engine&) {
    pointers_.clear();
    selected_.Reset();
    // The cached layout still points at objects of the old scene, so it must be rebuilt before the
    // next query.
    dirty_ = true;
}

// Climbs from the hit object to the root and returns the nearest enabled component whose handles
// function says yes; on one object, component order decides. A null start gives null.
UiBehaviour* UISystem::FindHandler(GameObject* from, bool (UiBehaviour::*handles)() const) const {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && b->isActiveAndEnabled() && (b->*handles)())
                return b;
    return nullptr;
}

void UISystem::HandlePointer(const InputEvent& e) {
    using K = InputEvent::Kind;
    PointerEventData d;
    d.pointerId = e.pointer;
    d.position = e.pos;
    switch (e.kind) {
        case K::PointerDown: {
            // A mouse or finger takes over from the keyboard selection.
            selected_.Reset();
            EnsureLayout();
            GameObject* hit = layout_.Raycast(e.pos);
            PointerState ps;
            ps.pressPosition = ps.last = e.pos;
            ps.press = FindHandler(hit, &UiBehaviour::HandlesPress);
            ps.drag = FindHandler(hit, &UiBehaviour::HandlesDrag);
            ps.eligibleForClick = ps.press.Get() != nullptr;
            d.pressPosition = e.pos;
            // Stored before any handler runs. The targets are asked for again through their Refs
            // after each call, since a handler may destroy a widget.
            pointers_[e.pointer] = ps;
            if (UiBehaviour* p = ps.press.Get()) p->OnPointerDown(d);
            if (UiBehaviour* g = ps.drag.Get(); g && g->DragsAtOnce()) {
                // Such a widget skips the threshold branch in PointerMove, so its press is not
                // cancelled and can still end in a click.
                pointers_[e.pointer].dragging = true;
                g->OnBeginDrag(d);
            }
            break;
        }
        case K::PointerMove: {
            auto it = pointers_.find(e.pointer);
            if (it == pointers_.end()) return;  // hovering: nothing listens to that
            PointerState& ps = it->second;
            d.pressPosition = ps.pressPosition;
            // Updated below the threshold too, so the first OnDrag carries only the latest step.
            // Pressed at x = 0 and moved to 6, then 12, with a threshold of 10, it gets a delta of
            // 6; pressPosition gives the whole way.
            d.delta = e.pos - ps.last;
            ps.last = e.pos;
            UiBehaviour* drag = ps.drag.Get();
            if (!drag) return;
            if (!ps.dragging) {
                if (Vec2::Distance(e.pos, ps.pressPosition) < dragThreshold) return;
                ps.dragging = true;
                drag->OnBeginDrag(d);
                // The drag belongs to someone else (a list under a button): no click.
                if (UiBehaviour* p = ps.press.Get(); p && p != drag) {
                    // The pressed widget gets its release here, and clearing press keeps it from
                    // getting a second one when the pointer goes up.
                    p->OnPointerUp(d);
                    ps.press.Reset();
                    ps.eligibleForClick = false;
                }
            }
            if (UiBehaviour* g = ps.drag.Get()) g->OnDrag(d);
            break;
        }
        case K::PointerUp: {
            auto it = pointers_.find(e.pointer);
            if (it == pointers_.end()) return;
            // Copied and erased first, so handlers that change pointers_ cannot disturb the rest
            // of this case.
            PointerState ps = it->second;
            pointers_.erase(it);
            d.pressPosition = ps.pressPosition;
            d.delta = e.pos - ps.last;
            if (UiBehaviour* p = ps.press.Get()) {
                p->OnPointerUp(d);
                if (ps.eligibleForClick) {
                    // OnPointerUp may have changed the tree, so the widget under the release point
                    // is looked up in a fresh layout.
                    dirty_ = true;
                    EnsureLayout();
                    if (FindHandler(layout_.Raycast(e.pos), &UiBehaviour::HandlesPress) == p) p->OnPointerClick(d);
                }
            }
            if (UiBehaviour* g = ps.drag.Get(); g && ps.dragging) g->OnEndDrag(d);
            break;
        }
        case K::Wheel: {
            d.scroll = e.value;
            EnsureLayout();
            if (UiBehaviour* s = FindHandler(layout_.Raycast(e.pos), &UiBehaviour::HandlesScroll)) s->OnScroll(d);
            break;
        }
        default:
            return;
    }
    // The early returns above skip this because they have called no handler, so the layout still
    // holds.
    dirty_ = true;
}

// Splits "Menu/List/Play" into the head "Menu", matched by name, and the rest, looked up below it.
// An active match wins; the first inactive one is remembered so that Click can report it as
// inactive rather than missing.
GameObject* UISystem::ResolvePath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    GameObject* inactive = nullptr;
    auto consider = [&](GameObject* start) -> GameObject* {
        if (start->destroyed() || start->name() != head) return nullptr;
        Transform* t = rest.empty() ? start->transform() : start->transform()->Find(rest);
        if (!t) return nullptr;
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        if (!inactive) inactive = t->gameObject();
        return nullptr;
    };
    for (GameObject* root : engine_.RootObjects())
        if (GameObject* go = consider(root)) return go;
    // An inactive match under a root is taken before nested objects are tried.
    if (inactive) return inactive;
    // Pages often sit under a canvas object: the first name may also be a nested object.
    for (auto& go : engine_.objects())
        if (go->transform()->parent())
            if (GameObject* found = consider(go.get())) return found;
    return inactive;
}

bool UISystem::Click(const std::string& path, std::string* refusal) {
    dirty_ = true;  // game code may have changed the tree since the last query
    EnsureLayout();
    GameObject* go = ResolvePath(path);
    const UiNode* node = go ? layout_.Find(go) : nullptr;
    UiBehaviour* handler = go ? FindHandler(go, &UiBehaviour::HandlesPress) : nullptr;
    // The order matters: each test relies on the ones before it, and the first that fails gives
    // the reason. There is no raycast, so a widget covered by another can still be clicked.
    const char* why = nullptr;
    if (!go)
        why = "no object at that path";
    else if (!go->activeInHierarchy())
        why = "the object is inactive";
    else if (!node)
        why = "the object is not on an active canvas";
    else if (!handler)
        why = "there is nothing to click on it";
    else if (!node->raycastable || !node->interactable)
        why = "the object is not interactable";
    else if (auto* s = dynamic_cast<Selectable*>(handler); s && !s->IsInteractable())
        why = "the object is not interactable";
    if (why) {
        Log::Warning("scripted click \"" + path + "\" refused: " + why);
        Trace::Current().Emit("click", {{"path", path}, {"result", "refused"}, {"reason", why}});
        if (refusal) *refusal = why;
        return false;
    }
    Trace::Current().Emit("click", {{"path", path}, {"result", "ok"}});
    PointerEventData d;
    d.pointerId = -1;
    // Worked out before the handlers run, since node points into the layout and a handler may
    // cause a rebuild.
    d.position = d.pressPosition = node->localToCanvas.Apply(node->rect.center());
    d.scripted = true;
    Ref<UiBehaviour> keep(handler);
    handler->OnPointerDown(d);
    if (UiBehaviour* h = keep.Get()) h->OnPointerUp(d);
    if (UiBehaviour* h = keep.Get()) h->OnPointerClick(d);
    dirty_ = true;
    return true;
}

void UISystem::SetSelected(GameObject* go) { selected_ = go ? go->GetComponent<Selectable>() : nullptr; }

GameObject* UISystem::selected() const {
    Selectable* s = selected_.Get();
    return s ? s->gameObject() : nullptr;
}

void UISystem::Navigate(Input& in) {
    Vec2 axes{in.GetAxis("Horizontal"), in.GetAxis("Vertical")};
    Vec2 before = lastNavAxes_;
    // Stored even with nothing selected, so a stick already held over when a selection appears
    // does not count as a new step.
    lastNavAxes_ = axes;
    Selectable* sel = selected_.Get();
    if (sel && (!sel->isActiveAndEnabled() || !sel->IsInteractable())) {
        selected_.Reset();
        sel = nullptr;
    }
    if (!sel) return;
    // A stick pushed past half way counts as one step, like a key press.
    auto crossed = [](float now, float was) { return std::fabs(now) >= 0.5f && std::fabs(was) < 0.5f; };
    Vec2 dir;
    // At most one direction is taken a frame: buttons before the stick, and vertical before
    // horizontal.
    if (in.GetButtonDown("UiUp"))
        dir = {0, 1};
    else if (in.GetButtonDown("UiDown"))
        dir = {0, -1};
    else if (in.GetButtonDown("UiLeft"))
        dir = {-1, 0};
    else if (in.GetButtonDown("UiRight"))
        dir = {1, 0};
    else if (crossed(axes.y, before.y))
        dir = {0, axes.y > 0 ? 1.0f : -1.0f};
    else if (crossed(axes.x, before.x))
        dir = {axes.x > 0 ? 1.0f : -1.0f, 0};
    if (dir.x != 0 || dir.y != 0) {
        dirty_ = true;
        // The selected widget may use the direction itself, as a slider can; the selection moves
        // only when it returns false.
        if (!sel->OnMove(dir))
            if (Selectable* next = Neighbour(sel, dir)) selected_ = next;
    }
    if (in.GetButtonDown("Submit")) {
        // Read again, because the step above may have moved the selection; Submit then presses the
        // new widget.
        if (Selectable* s = selected_.Get()) s->OnSubmit();
        dirty_ = true;
    }
}

Selectable* UISystem::Neighbour(Selectable* from, Vec2 dir) {
    EnsureLayout();
    const UiNode* fn = layout_.Find(from->gameObject());
    if (!fn) return nullptr;
    Vec2 origin = fn->localToCanvas.Apply(fn->rect.center());
    Vec2 want{dir.x, -dir.y};  // canvas y grows downwards
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : layout_.selectables()) {
        if (s == from || !s->IsInteractable()) continue;
        const UiNode* n = layout_.Find(s->gameObject());
        if (!n || !n->raycastable) continue;
        Vec2 v = n->localToCanvas.Apply(n->rect.center()) - origin;
        float along = Vec2::Dot(v, want);
        // Leaves out widgets level with or behind the origin, which also keeps the division below
        // away from a zero length.
        if (along <= 0.5f) continue;
        // Nearer and straighter ahead wins.
        float score = along / v.SqrLength();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace pk
