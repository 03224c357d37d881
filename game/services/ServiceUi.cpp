/*
 * Builds canvases, panels, labels and buttons in code. MakeCanvas makes the root, and the other
 * builders hang their objects under a given parent through MakeChild, which settles the layout
 * before the visible component is added. All of them need a current Engine.
 */
#include "game/services/ServiceUi.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace pk::ServiceUi {

namespace {
GameObject* MakeChild(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
    GameObject* go = Engine::Current().CreateObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // Both sides must be zero to stretch, and anchor and offset are then ignored. A size of 0 by
    // 50 still counts as fixed.
    if (size.x == 0 && size.y == 0)
        rt->SetStretch();
    else
        rt->SetFixed(anchor, size, offset);
    return go;
}
}  // namespace

GameObject* MakeCanvas(const std::string& name, int sortOrder) {
    Engine& e = Engine::Current();
    GameObject* go = e.CreateObject(name);
    // Keeps the canvas, and whatever is built under it, through scene changes.
    e.DontDestroyOnLoad(go);
    go->AddComponent<Canvas>()->sortOrder = sortOrder;
    return go;
}

Image* MakePanel(GameObject* parent, const std::string& name, Color color, Vec2 anchor, Vec2 size, Vec2 offset) {
    auto* img = MakeChild(parent, name, anchor, size, offset)->AddComponent<Image>();
    img->color = color;
    return img;
}

Label* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
                 Vec2 size, Vec2 offset) {
    auto* label = MakeChild(parent, name, anchor, size, offset)->AddComponent<Label>();
    label->SetText(text);
    label->fontSize = fontSize;
    return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                   Vec2 offset) {
    Image* face = MakePanel(parent, name, Color{0.95f, 0.75f, 0.2f, 1}, anchor, size, offset);
    // No size is passed, so the text stretches over the whole face.
    MakeLabel(face->gameObject(), "Text", text, 40);
    // The Button sits on the same object as the face image, not on the text's object.
    return face->gameObject()->AddComponent<Button>();
}

}  // namespace pk::ServiceUi
