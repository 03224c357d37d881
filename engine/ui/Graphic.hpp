#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/UiRect.hpp"

namespace pk {

// Where and how the UI system asks a graphic to draw itself this frame.
struct UiDrawContext {
    DrawList* list = nullptr;
    Affine localToCanvas;  // the widget's local space (origin at its pivot) -> canvas pixels
    UiRect rect;           // the widget's rectangle in local space
    float alpha = 1;       // product of the groups and panels above
    int sortLayer = 0;     // the canvas' sort order
    bool clipped = false;
    UiRect clip;  // canvas pixels, when clipped
    // The natural size of a sprite in pixels, when the art library knows it.
    const std::function<std::optional<Vec2>(const std::string&)>* spriteSize = nullptr;
};

// Something a widget shows: an image or a label. raycastTarget makes it catch pointer
// events for itself and its ancestors.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Set by a selectable's state (normal, pressed, selected, disabled).
    void SetStateTint(Color c) { stateTint_ = c; }
    Color stateTint() const { return stateTint_; }
    // Set by a toggle on its check-mark graphic: 0 hides it, 1 shows it.
    void SetShownAlpha(float a) { shownAlpha_ = a; }
    float shownAlpha() const { return shownAlpha_; }
    // The colour it is drawn with, before the groups' alpha.
    Color DrawColor() const;

    virtual void Submit(const UiDrawContext& ctx) = 0;

protected:
    // A draw item placed at the centre of the widget's rectangle, with layer and clip set;
    // nullptr when the graphic would be invisible.
    DrawItem* BeginItem(const UiDrawContext& ctx, DrawItem::Kind kind, Vec2 center) const;

private:
    Color stateTint_ = Color::White();
    float shownAlpha_ = 1;
};

}  // namespace pk
