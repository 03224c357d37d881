/*
 * Start records the authored placement of four rectangles, and Apply lays them out from those
 * records. Update polls the device, the settings and language revisions and a hash of the
 * bindings, and calls Apply when one has changed. Because each layout starts from the records and
 * not from the current placement, mirroring can be repeated or undone without drift. Apply ends in
 * ShowHints, which renews the language and binding marks; without that, Update would apply again
 * every frame.
 */
#include "game/level/PlayControls.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/KeyLabels.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/VirtualButton.hpp"
#include "engine/ui/VirtualJoystick.hpp"
#include "game/core/PlayerSettings.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PlayControls, [](TypeBuilder<PlayControls>& t) {
    t.Field("joystick", &PlayControls::joystick)
        .Required()
        .Field("jumpButton", &PlayControls::jumpButton)
        .Required()
        .Field("moveHint", &PlayControls::moveHint)
        .Field("jumpHint", &PlayControls::jumpHint)
        .Field("moveText", &PlayControls::moveText)
        .Field("jumpText", &PlayControls::jumpText);
});

namespace {
// The first key of a list that is (or is not) a pad button.
std::string First(const std::vector<std::string>& keys, bool pad) {
    // Lists mix keyboard keys and pad buttons, so the prefix decides: pad = true skips keyboard
    // keys, and false skips pad buttons.
    for (const std::string& k : keys)
        if (k.starts_with("gamepad_") == pad) return k;
    return "";
}

// A cheap fingerprint of the bindings the hints name, to notice a rebinding.
unsigned Fingerprint(const InputBindings& b) {
    // Each byte is mixed in by xor and multiply; unsigned overflow wraps, which is well defined.
    unsigned h = 2166136261u;
    auto add = [&h](const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            for (char c : k) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        // Marks the end of a list. Without it, moving a key from the end of negative to the start
        // of positive would leave the hash unchanged.
        h = (h ^ 0xffu) * 16777619u;
    };
    if (auto a = b.axes.find("Horizontal"); a != b.axes.end()) {
        add(a->second.negative);
        add(a->second.positive);
    }
    if (auto j = b.buttons.find("Jump"); j != b.buttons.end()) add(j->second);
    return h;
}
}  // namespace

// An empty reference leaves the record at its defaults; Place skips the same reference, so they
// are not used.
void PlayControls::Remember(const Ref<RectTransform>& r, Placed& p) {
    if (RectTransform* rt = r.Get()) p = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition};
}

void PlayControls::Place(const Ref<RectTransform>& r, const Placed& p, bool mirrored, float scale) {
    RectTransform* rt = r.Get();
    if (!rt) return;
    // Mirroring swaps the two anchors as well as flipping them, which keeps min at or below max: x
    // from 0.1 to 0.3 becomes 0.7 to 0.9. The pivot flips the same way, while the position is an
    // offset and only changes sign.
    rt->anchorMin = mirrored ? Vec2{1 - p.anchorMax.x, p.anchorMin.y} : p.anchorMin;
    rt->anchorMax = mirrored ? Vec2{1 - p.anchorMin.x, p.anchorMax.y} : p.anchorMax;
    rt->pivot = mirrored ? Vec2{1 - p.pivot.x, p.pivot.y} : p.pivot;
    rt->anchoredPosition = mirrored ? Vec2{-p.position.x, p.position.y} : p.position;
    if (scale > 0) rt->transform()->SetLocalScale({scale, scale});
}

void PlayControls::Start() {
    Remember(joystick, joystick_);
    Remember(jumpButton, jump_);
    Remember(moveHint, moveHint_);
    Remember(jumpHint, jumpHint_);
    started_ = true;
    Apply();
}

void PlayControls::Update() {
    // Before Start the records are empty, and applying them would lose the authored layout.
    if (!started_) return;
    const Input& input = Input::Get();
    if (input.device() != shown_ || PlayerSettings::revision() != settings_ || Localization::revision() != language_ ||
        Fingerprint(input.bindings()) != bindings_)
        Apply();
}

void PlayControls::Apply() {
    shown_ = Input::Get().device();
    settings_ = PlayerSettings::revision();
    const bool touch = shown_ == InputDevice::Touch;
    const bool mirrored = PlayerSettings::LeftHanded();
    const float scale = PlayerSettings::TouchScale(), opacity = PlayerSettings::TouchOpacity();
    for (const Ref<RectTransform>& r : {joystick, jumpButton}) {
        RectTransform* rt = r.Get();
        if (!rt) continue;
        auto* group = rt->GetComponent<CanvasGroup>();
        // The group is added on demand, so the scene need not provide one.
        if (!group) group = rt->gameObject()->AddComponent<CanvasGroup>();
        // The group's alpha only switches between shown and hidden; the player's opacity goes to
        // the stick and button themselves.
        group->alpha = touch ? 1.0f : 0.0f;
        group->blocksRaycasts = group->interactable = touch;
        if (auto* stick = rt->GetComponent<VirtualJoystick>()) stick->SetOpacity(opacity);
        if (auto* button = rt->GetComponent<VirtualButton>()) button->SetOpacity(opacity);
    }
    Place(joystick, joystick_, mirrored, scale);
    Place(jumpButton, jump_, mirrored, scale);
    // Scale 0 tells Place to leave the hint's size alone; only the touch controls follow the size
    // setting.
    Place(moveHint, moveHint_, mirrored, 0);
    Place(jumpHint, jumpHint_, mirrored, 0);
    ShowHints();
}

void PlayControls::ShowHints() {
    const InputBindings& b = Input::Get().bindings();
    bindings_ = Fingerprint(b);
    language_ = Localization::revision();
    Label* move = moveText.Get();
    Label* jump = jumpText.Get();
    // An unbound button gives an empty list, so the hint is still set, with no key found.
    auto keysOf = [&](const char* button) {
        auto it = b.buttons.find(button);
        return it == b.buttons.end() ? std::vector<std::string>{} : it->second;
    };
    const auto axis = b.axes.find("Horizontal");
    const AxisBinding horizontal = axis == b.axes.end() ? AxisBinding{} : axis->second;
    switch (shown_) {
        case InputDevice::Touch:
            if (move) move->SetTerm("DRAG TO MOVE");
            if (jump) jump->SetTerm("TAP TO JUMP");
            break;
        // The keyboard hint names one key per direction, negative first, and passes over pad
        // buttons bound to the same axis.
        case InputDevice::Keyboard: {
            std::string keys =
                keys::Label(First(horizontal.negative, false)) + " " + keys::Label(First(horizontal.positive, false));
            if (move) move->SetTerm("{0} TO MOVE", {keys});
            if (jump) jump->SetTerm("{0} TO JUMP", {keys::Label(First(keysOf("Jump"), false))});
            break;
        }
        case InputDevice::Gamepad:
            if (move) move->SetTerm("{0} TO MOVE", {Localization::Get("STICK")});
            if (jump) jump->SetTerm("{0} TO JUMP", {keys::Label(First(keysOf("Jump"), true))});
            break;
    }
}

}  // namespace pk
