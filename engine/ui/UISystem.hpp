#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/UiBehaviour.hpp"
#include "engine/ui/UiLayout.hpp"

namespace pk {

class Engine;
class Input;
struct InputEvent;
class Selectable;

// Runs the UI every frame. BeginFrame (after the input system's): lays the canvases out,
// routes the frame's pointer events and scripted clicks to the widgets, and moves the
// keyboard/gamepad selection. EndFrame (before the renderer's): lays out again and submits
// every visible graphic to the draw list in canvas pixels.
//
// Pointer routing: the topmost raycast-target graphic under the pointer (later canvases,
// later siblings and children are on top) is hit, skipping inactive objects and subtrees
// whose CanvasGroup does not block raycasts. The press goes to the first component from
// there upwards that handles presses; a widget that is not interactable (itself or through
// a CanvasGroup) still takes the hit but does nothing, so it does not let clicks through.
// A click is a release over the widget that was pressed. Moving past dragThreshold hands
// the pointer to the first drag handler upwards (a scroll view), which cancels the click.
class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    const char* Name() const override { return "UI"; }
    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    void OnSceneUnloaded(Engine& engine) override;

    // Where EndFrame submits; none means nothing is drawn (headless runs without a renderer).
    void SetDrawList(DrawList* list) { drawList_ = list; }
    // Lays out and submits the UI into list (for a renderer that pulls).
    void Submit(DrawList& list);
    // A renderer added after this system pulls Submit in its EndFrame every frame: EndFrame
    // then leaves the laying out to that (one layout a frame instead of two).
    void SetPulledByRenderer(bool on) { pulled_ = on; }
    // The art library's natural sprite sizes, for images that preserve their aspect.
    void SetSpriteSizeLookup(std::function<std::optional<Vec2>(const std::string&)> fn) { spriteSize_ = std::move(fn); }

    // A scripted click on a UI object by path, "Root/Child/Button": the same handlers as a
    // real click. Refused, with a warning and a trace line, when the object is missing,
    // inactive, not on a canvas, has nothing to click or is not interactable.
    bool Click(const std::string& path, std::string* refusal = nullptr);
    GameObject* Raycast(Vec2 canvasPoint);

    // Keyboard and gamepad selection (arrow keys / d-pad move it, Submit presses it).
    void SetSelected(GameObject* go);
    GameObject* selected() const;

    float dragThreshold = 10;  // canvas pixels
    // Lays everything out now (after game code moved widgets) and returns the result.
    const UiLayout& Layout();

private:
    struct PointerState {
        Ref<UiBehaviour> press;
        Ref<UiBehaviour> drag;
        Vec2 pressPosition, last;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    void EnsureLayout();
    void HandlePointer(const InputEvent& e);
    void Navigate(Input& in);
    Selectable* Neighbour(Selectable* from, Vec2 direction);
    UiBehaviour* FindHandler(GameObject* from, bool (UiBehaviour::*handles)() const) const;
    GameObject* ResolvePath(const std::string& path) const;

    Engine& engine_;
    UiLayout layout_;
    bool dirty_ = true;
    bool orderWarned_ = false;
    std::map<int, PointerState> pointers_;
    Ref<Selectable> selected_;
    Vec2 lastNavAxes_;
    DrawList* drawList_ = nullptr;
    bool pulled_ = false;
    std::function<std::optional<Vec2>(const std::string&)> spriteSize_;
};

}  // namespace pk
