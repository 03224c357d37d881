/*
 * Decides whether a widget may react to input and how its state shows. Both tree checks share one
 * walk from the object up to the root and differ only in the CanvasGroup flag they read. The
 * pointer handlers keep the pressed flag, which the tint and the visual scale then read.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/ui/CanvasGroup.hpp"

namespace pk {

namespace {
// Stops at the first enabled component the predicate matches. Disabled components are skipped, so
// a disabled CanvasGroup restricts nothing.
template <class Pred>
bool NothingAbove(const GameObject* go, Pred stops) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (c->enabled() && stops(c.get())) return false;
    return true;
}
}  // namespace

bool UiTreeAllowsInteraction(const GameObject* go) {
    return NothingAbove(go, [](Component* c) {
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) return !g->interactable;
        if (auto* b = dynamic_cast<UiBehaviour*>(c)) return b->blocksInteraction();
        return false;
    });
}

bool UiTreeAllowsRaycasts(const GameObject* go) {
    return NothingAbove(go, [](Component* c) {
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) return !g->blocksRaycasts;
        if (auto* b = dynamic_cast<UiBehaviour*>(c)) return b->blocksInteraction();
        return false;
    });
}

bool Selectable::IsInteractable() const {
    return interactable && gameObject()->activeInHierarchy() && UiTreeAllowsInteraction(gameObject());
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::OnMove(Vec2) { return false; }

// Disabled wins over pressed, and pressed over selected: a held widget whose group turns
// non-interactable shows the disabled colour.
void Selectable::ApplyStateTint(bool selected) {
    Graphic* g = graphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetStateTint(disabledColor);
    else if (pressed_)
        g->SetStateTint(pressedColor);
    else if (selected)
        g->SetStateTint(selectedColor);
    else
        g->SetStateTint(normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Clears the flag without asking IsInteractable, so a widget disabled during a press does not stay
// pressed.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

Vec2 Selectable::visualScale() const {
    if (pressed_ && interactable) return {pressedScale, pressedScale};
    return {1, 1};
}

}  // namespace pk
