/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and the setters end in Set,
 * which may be refused by the group joined in OnEnable, and which has that group switch the others
 * off. The group holds bare pointers, so OnDisable must take the toggle out again.
 */
#include "engine/ui/Toggle.hpp"

#include <algorithm>

namespace pk {

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) != toggles_.end()) return;
    // A second toggle that arrives switched on gives way to the one already on.
    if (t->isOn && AnyOtherOn(t)) t->Set(false, false);
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyOn(Toggle* on) {
    // Walks a copy, since handlers run by Set may register or unregister toggles.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn) t->Set(false, true);
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [&](Toggle* t) { return t != except && t->isOn; });
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn) return t;
    return nullptr;
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->Register(this);
        // Kept apart from group, so OnDisable leaves the group that was joined even if group has
        // changed since.
        registeredWith_ = g;
    }
    ShowCheck();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = registeredWith_.Get()) g->Unregister(this);
    registeredWith_.Reset();
}

void Toggle::Flip() {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn) {
        ShowCheck();
        return;
    }
    ToggleGroup* g = registeredWith_.Get();
    if (!on && g && !g->allowSwitchOff && !g->AnyOtherOn(this)) return;
    // Set before NotifyOn: when B is clicked while A is on, A's Set(false) must find B on, or the
    // rule above would keep A on too.
    isOn = on;
    ShowCheck();
    if (on && g) g->NotifyOn(this);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowCheck() {
    if (Graphic* c = checkGraphic.Get()) c->SetShownAlpha(isOn ? 1.0f : 0.0f);
}

// Game code may set isOn directly; the check mark follows.
void Toggle::BeforeChildLayout() { ShowCheck(); }

PK_REGISTER_COMPONENT(Toggle, [](TypeBuilder<Toggle>& t) {
    SelectableFields(t);
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::checkGraphic);
    t.Field("group", &Toggle::group);
});

PK_REGISTER_COMPONENT(ToggleGroup,
                      [](TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); });

}  // namespace pk
