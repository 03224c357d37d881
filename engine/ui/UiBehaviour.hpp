#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// What a widget is told about a pointer (mouse, finger or scripted click), canvas pixels.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;        // since the last drag event
    float scroll = 0;  // wheel notches, positive = away from the player
    bool scripted = false;
};

// A UI component that takes part in pointer routing or changes how its subtree looks. The
// UI system finds the handler of an event by walking up from the graphic under the pointer
// to the first component that handles that kind of event.
class UiBehaviour : public Component {
public:
    virtual bool HandlesPress() const { return false; }  // down, up, click
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // Drag from the first movement instead of after the drag threshold (sliders, sticks).
    virtual bool DragsAtOnce() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}

    // Called by the layout on the way down, before the children are laid out (a slider
    // places its fill and handle here).
    virtual void BeforeChildLayout() {}
    // How the object and its subtree look: scale about the pivot, offset, alpha; and
    // whether the subtree refuses pointer events and interaction (a panel on its way out).
    virtual Vec2 visualScale() const { return {1, 1}; }
    virtual Vec2 visualOffset() const { return {}; }
    virtual float visualAlpha() const { return 1; }
    virtual bool blocksInteraction() const { return false; }
};

}  // namespace pk
