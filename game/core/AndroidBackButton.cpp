/*
 * Lets one escape press reach one button. Enabled components sit in a list kept per run; each
 * checks the key in its own Update and acts only if Top() picks it and no other has handled this
 * frame.
 */
#include "game/core/AndroidBackButton.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UISystem.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AndroidBackButton, nullptr);

AndroidBackButton::Stack& AndroidBackButton::stack() { return RunService<Stack>(); }

void AndroidBackButton::OnEnable() { stack().shown.emplace_back(this); }

void AndroidBackButton::OnDisable() {
    auto& s = stack().shown;
    // Also sweeps out references whose object is gone.
    s.erase(
        std::remove_if(s.begin(), s.end(), [this](const Ref<AndroidBackButton>& r) { return !r || r.Get() == this; }),
        s.end());
}

AndroidBackButton* AndroidBackButton::Top() {
    UISystem* ui = Engine::Current().GetSystem<UISystem>();
    const UiLayout* layout = ui ? &ui->Layout() : nullptr;
    AndroidBackButton* top = nullptr;
    // Below the -1 of an object without a layout node, so such a button can still be chosen.
    long topOrder = -2;
    for (const Ref<AndroidBackButton>& r : stack().shown) {
        AndroidBackButton* b = r.Get();
        if (!b || !b->isActiveAndEnabled()) continue;
        // Draw order: later canvases, later siblings and children are on top.
        long order = -1;
        // The distance from the first node is the index in draw order.
        if (layout)
            if (const UiNode* n = layout->Find(b->gameObject())) order = static_cast<long>(n - layout->nodes().data());
        if (order >= topOrder) {
            top = b;
            topOrder = order;
        }
    }
    return top;
}

void AndroidBackButton::Update() {
    if (!Input::Get().GetKeyDown("escape")) return;
    Stack& s = stack();
    if (s.handledFrame == Time::frameCount() || Top() != this) return;
    // Set before Press, which may hide this object and make another one Top() within the same
    // frame.
    s.handledFrame = Time::frameCount();
    if (auto* b = GetComponent<Button>()) b->Press();
}

}  // namespace pk
