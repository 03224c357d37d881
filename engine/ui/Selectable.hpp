#pragma once
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace pk {

// The base of widgets the player presses or moves between with keys: buttons, toggles,
// sliders. It tints its target graphic by state and shrinks a little while held. Widgets
// play no sounds: the game's handlers do.
class Selectable : public UiBehaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the first graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.85f, 0.92f, 1, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    // Its own flag, every CanvasGroup above, and no panel above on its way out.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* graphic() const;

    // Keyboard and gamepad: the Submit button, and a move that the widget may use itself
    // (a slider takes left/right); return false to let the selection move on.
    virtual void OnSubmit() {}
    virtual bool OnMove(Vec2 direction);
    // Called by the UI system every frame before drawing.
    void ApplyStateTint(bool selected);

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnDisable() override { pressed_ = false; }
    Vec2 visualScale() const override;

private:
    bool pressed_ = false;
};

// Registers the fields every selectable shares; call from the derived type's reflection.
template <class T>
void SelectableFields(TypeBuilder<T>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("selectedColor", &Selectable::selectedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("pressedScale", &Selectable::pressedScale);
}

// Whether anything on the way up from go (go included) stops interaction or pointer events.
bool UiTreeAllowsInteraction(const GameObject* go);
bool UiTreeAllowsRaycasts(const GameObject* go);

}  // namespace pk
