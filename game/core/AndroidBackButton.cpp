#include "game/core/AndroidBackButton.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/ui/Button.hpp"

namespace pk {

PK_REGISTER_COMPONENT(AndroidBackButton, nullptr);

AndroidBackButton::Stack& AndroidBackButton::stack() { return RunService<Stack>(); }

void AndroidBackButton::OnEnable() { stack().shown.emplace_back(this); }

void AndroidBackButton::OnDisable() {
    auto& s = stack().shown;
    s.erase(std::remove_if(s.begin(), s.end(), [this](const Ref<AndroidBackButton>& r) { return !r || r.Get() == this; }),
            s.end());
}

bool AndroidBackButton::IsTop() const {
    auto& s = stack().shown;
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (AndroidBackButton* b = it->Get(); b && b->isActiveAndEnabled()) return b == this;
    return false;
}

void AndroidBackButton::Update() {
    if (!Input::Get().GetKeyDown("escape") || !IsTop()) return;
    Stack& s = stack();
    if (s.handledFrame == Time::frameCount()) return;
    s.handledFrame = Time::frameCount();
    if (auto* b = GetComponent<Button>()) b->Press();
}

}  // namespace pk
