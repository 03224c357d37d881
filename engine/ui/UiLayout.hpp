#pragma once
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/ui/UiRect.hpp"

namespace pk {

class Component;
class Engine;
class GameObject;
class Canvas;
class Graphic;
class RectTransform;
class Selectable;

// One object of a UI tree as laid out this frame, in draw order (parents before children,
// children in sibling order, canvases by sort order).
struct UiNode {
    GameObject* go = nullptr;
    RectTransform* rectTransform = nullptr;  // null for a plain object: it covers its parent
    int parent = -1;
    Affine localToCanvas;
    UiRect rect;  // local space, around the pivot
    float alpha = 1;
    bool raycastable = true;  // no CanvasGroup or closing panel above refuses pointer events
    bool interactable = true;
    bool clipped = false;
    UiRect clip;  // canvas pixels
    int sortLayer = 0;
};

// Lays out every active canvas and keeps the result for drawing, hit tests and navigation.
class UiLayout {
public:
    void Build(Engine& engine);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // Graphics in draw order, with the node they sit on.
    const std::vector<std::pair<Graphic*, int>>& graphics() const { return graphics_; }
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    const UiNode* Find(const GameObject* go) const;
    // The topmost object whose raycast-target graphic contains the point, or null.
    GameObject* Raycast(Vec2 canvasPoint) const;

private:
    // What a component is to the layout, worked out once per type (no casts per frame).
    struct Roles {
        bool behaviour = false, group = false, graphic = false, selectable = false, scroll = false, rect = false,
             mask = false;
    };
    struct Part {
        Component* c;
        Roles roles;
    };
    Roles RolesOf(Component& c);
    void Visit(GameObject* go, int parent, const UiRect& parentRect, const Affine& parentToCanvas, int sortLayer);

    std::vector<UiNode> nodes_;
    std::vector<std::pair<Graphic*, int>> graphics_;
    std::vector<Selectable*> selectables_;
    std::vector<const GameObject*> clipRoots_;
    std::vector<std::pair<const GameObject*, int>> index_;  // sorted by object once built
    std::vector<Canvas*> canvases_;
    // Reused every frame: children still to visit, and the current object's parts.
    std::vector<Transform*> pending_;
    std::vector<Part> parts_;
    std::unordered_map<const std::type_info*, Roles> roles_;
};

}  // namespace pk
