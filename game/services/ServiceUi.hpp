#pragma once
#include <string>

#include "engine/core/Math.hpp"

namespace pk {

class Button;
class GameObject;
class Image;
class Label;

// Small builders for the UI the services make at run time when the scene provides none
// (loading overlay, request panel, dialog, placeholder adverts). Sizes are canvas pixels of
// the 1920 x 1080 reference canvas.
namespace ServiceUi {

// A persistent root object with a canvas, drawn above the game's own canvases.
GameObject* MakeCanvas(const std::string& name, int sortOrder);
// A coloured rectangle: stretched over its parent (inset) when size is zero, else fixed at
// anchor with that size and offset.
Image* MakePanel(GameObject* parent, const std::string& name, Color color, Vec2 anchor = {0.5f, 0.5f}, Vec2 size = {},
                 Vec2 offset = {});
Label* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                 Vec2 anchor = {0.5f, 0.5f}, Vec2 size = {}, Vec2 offset = {});
// A button with a text on it.
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                   Vec2 offset = {});

}  // namespace ServiceUi
}  // namespace pk
