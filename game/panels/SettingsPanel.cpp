/*
 * Ties the settings widgets to the stored settings in both directions. Awake adds listeners that
 * store what the player changes; Sync copies the stored values back into the widgets when the
 * component is enabled, when the panel opens, after a reset and when the settings' revision has
 * moved. A binding button starts a wait, held in waiting_, which Update ends with the first
 * suitable key or with escape. An escape press that was used up is noted by frame number, so
 * HoldsBackKey can still report it to other pages.
 */
#include "game/panels/SettingsPanel.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyLabels.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/AndroidBackButton.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayerSettings.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SettingsPanel, [](TypeBuilder<SettingsPanel>& t) {
    t.Field("panel", &SettingsPanel::panel)
        .Field("returnTo", &SettingsPanel::returnTo)
        .Field("openButton", &SettingsPanel::openButton)
        .Field("closeButton", &SettingsPanel::closeButton)
        .Field("musicSlider", &SettingsPanel::musicSlider)
        .Field("soundSlider", &SettingsPanel::soundSlider)
        .Field("vibrationToggle", &SettingsPanel::vibrationToggle)
        .Field("shakeButton", &SettingsPanel::shakeButton)
        .Field("shakeText", &SettingsPanel::shakeText)
        .Field("languageButton", &SettingsPanel::languageButton)
        .Field("languageText", &SettingsPanel::languageText)
        .Field("sizeSlider", &SettingsPanel::sizeSlider)
        .Field("opacitySlider", &SettingsPanel::opacitySlider)
        .Field("leftHandedToggle", &SettingsPanel::leftHandedToggle)
        .Field("bindButtons", &SettingsPanel::bindButtons)
        .Field("bindTexts", &SettingsPanel::bindTexts)
        .Field("resetButton", &SettingsPanel::resetButton)
        .Field("waitText", &SettingsPanel::waitText);
    // A slot number carries both choices: half of it picks the action and its lowest bit the
    // device, so slots 0 to 5 cover three actions on keyboard and pad.
    t.Check([](const SettingsPanel& s, LinkProblems& out) {
        if (s.bindButtons.size() > 6 || s.bindTexts.size() != s.bindButtons.size())
            out.Add("bindButtons", "up to six binding buttons (left, right, jump: key then pad), a label for each");
        if (s.openButton && !s.panel) out.Add("panel", "an open button needs the panel it opens");
    });
});

namespace {
using Action = PlayerSettings::Action;
// Frame of the last escape press that ended a wait or came with a Close, -1 until there is one.
// Shared by all panels, so it still answers once the panel that used the press is shut.
long gBackKeyFrame = -1;
// Indexed by the number of PlayerSettings::Shake, so the order must follow that enum and the
// length must match the 3 in CycleShake.
constexpr const char* kShakeTerms[] = {"OFF", "REDUCED", "FULL"};
}  // namespace

bool SettingsPanel::HoldsBackKey(Engine& engine) {
    // Asked first: a panel that has already closed or ended its wait in this frame no longer looks
    // busy to the loop below, yet the press was its own.
    if (gBackKeyFrame == Time::frameCount()) return true;
    for (SettingsPanel* s : engine.FindObjectsOfType<SettingsPanel>())
        if (s->open() || s->waiting_ >= 0) return true;
    return false;
}

void SettingsPanel::Click() { GameTool::AudioManager::Instance()->Shot("button"); }

void SettingsPanel::Awake() {
    auto onClick = [this](const Ref<Button>& b, std::function<void()> fn) {
        if (Button* btn = b.Get())
            btn->onClick.AddListener([this, fn = std::move(fn)] {
                Click();
                fn();
            });
    };
    onClick(openButton, [this] { Open(); });
    onClick(closeButton, [this] { Close(); });
    onClick(shakeButton, [this] { CycleShake(); });
    onClick(languageButton, [this] { CycleLanguage(); });
    onClick(resetButton, [this] {
        PlayerSettings::ResetControls();
        Sync();
    });
    // i is captured by value, as each listener must keep its own slot. Button 3 waits for slot 3:
    // action 1 on the pad.
    for (size_t i = 0; i < bindButtons.size(); ++i)
        onClick(bindButtons[i], [this, i] { StartWaiting(static_cast<int>(i)); });
    if (Slider* s = musicSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            // Ignoring changes while Sync writes the widgets keeps a shown value from being stored
            // again as if the player had set it. The toggles below skip the click sound for the
            // same reason.
            if (!syncing_) GameTool::AudioManager::Instance()->ChangeMusicVolume(v);
        });
    if (Slider* s = soundSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            if (!syncing_) GameTool::AudioManager::Instance()->ChangeSFXVolume(v);
        });
    if (Slider* s = sizeSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            if (!syncing_) PlayerSettings::SetTouchScale(v);
        });
    if (Slider* s = opacitySlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            if (!syncing_) PlayerSettings::SetTouchOpacity(v);
        });
    // The toggle shows the stored "Vibration" as its switched-on state.
    if (Toggle* t = vibrationToggle.Get())
        t->onValueChanged.AddListener([this](bool on) {
            if (syncing_) return;
            Click();
            GameData::SetVibration(on);
        });
    if (Toggle* t = leftHandedToggle.Get())
        t->onValueChanged.AddListener([this](bool on) {
            if (syncing_) return;
            Click();
            PlayerSettings::SetLeftHanded(on);
        });
}

void SettingsPanel::OnEnable() { Sync(); }

void SettingsPanel::Sync() {
    // Update compares against this number; left stale, it would run Sync again every frame.
    shown_ = PlayerSettings::revision();
    syncing_ = true;
    if (Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(GameTool::AudioManager::musicVolume());
    if (Slider* s = soundSlider.Get()) s->SetValueWithoutNotify(GameTool::AudioManager::sfxVolume());
    if (Toggle* t = vibrationToggle.Get()) t->SetIsOnWithoutNotify(GameData::Vibration());
    if (Slider* s = sizeSlider.Get()) {
        // The limits go in before the value, so the value is placed in the range PlayerSettings
        // allows and not in the one the scene gave the slider.
        s->minValue = PlayerSettings::kMinTouchScale;
        s->maxValue = PlayerSettings::kMaxTouchScale;
        s->SetValueWithoutNotify(PlayerSettings::TouchScale());
    }
    if (Slider* s = opacitySlider.Get()) {
        s->minValue = PlayerSettings::kMinTouchOpacity;
        s->maxValue = 1;
        s->SetValueWithoutNotify(PlayerSettings::TouchOpacity());
    }
    if (Toggle* t = leftHandedToggle.Get()) t->SetIsOnWithoutNotify(PlayerSettings::LeftHanded());
    syncing_ = false;
    ShowShake();
    ShowLanguage();
    ShowBindings();
}

void SettingsPanel::ShowShake() {
    if (Label* l = shakeText.Get()) l->SetTerm(kShakeTerms[static_cast<int>(PlayerSettings::ScreenShake())]);
}

void SettingsPanel::CycleShake() {
    // Steps through the three levels and wraps: FULL is 2, and (2 + 1) % 3 gives 0, OFF.
    int next = (static_cast<int>(PlayerSettings::ScreenShake()) + 1) % 3;
    PlayerSettings::SetScreenShake(static_cast<PlayerSettings::Shake>(next));
    PlayerSettings::ApplyShake();
    ShowShake();
}

void SettingsPanel::ShowLanguage() {
    if (Label* l = languageText.Get()) l->SetText(Localization::LanguageName(Localization::CurrentLanguage()));
}

void SettingsPanel::CycleLanguage() {
    std::vector<std::string> langs = Localization::AvailableLanguages();
    if (langs.empty()) return;
    auto it = std::find(langs.begin(), langs.end(), Localization::CurrentLanguage());
    // Starts after the current language, or at the first if the current one is not listed: index 2
    // of 3 gives (2 + 1) % 3 = 0. The loop makes at most one round, so it ends even when no table
    // loads.
    size_t next = it == langs.end() ? 0 : (static_cast<size_t>(it - langs.begin()) + 1) % langs.size();
    // A table that cannot be read is passed over.
    for (size_t tries = 0; tries < langs.size(); ++tries, next = (next + 1) % langs.size())
        if (Localization::SetLanguage(langs[next])) {
            PlayerSettings::SetLanguage(langs[next]);
            break;
        }
    ShowLanguage();
}

void SettingsPanel::ShowBindings() {
    if (Label* w = waitText.Get()) {
        if (waiting_ < 0)
            w->SetText("");
        else
            w->SetTerm(waiting_ % 2 == 1 ? "PRESS A BUTTON" : "PRESS A KEY");
    }
    for (size_t i = 0; i < bindTexts.size(); ++i) {
        Label* l = bindTexts[i].Get();
        if (!l) continue;
        if (static_cast<int>(i) == waiting_) {
            l->SetText("...");
            continue;
        }
        // Label 5 is the pad's: 5 / 2 picks action 2 and 5 % 2 is 1.
        const bool pad = i % 2 == 1;
        std::string key = PlayerSettings::KeyFor(PlayerSettings::kActions[i / 2], pad);
        l->SetText(key.empty() ? "-" : keys::Label(key));
    }
}

// The close button's back-key handler waits while a binding does: escape then only ends the wait.
void SettingsPanel::HoldBackButton(bool hold) {
    // Only the back-key component is switched off. The close button can still be clicked during a
    // wait, which is why Close has to switch it on again.
    if (Button* b = closeButton.Get())
        if (auto* back = b->GetComponent<AndroidBackButton>()) back->SetEnabled(!hold);
}

void SettingsPanel::StartWaiting(int slot) {
    waiting_ = slot;
    HoldBackButton(true);
    // The press that chose the button (a click, or Submit on a key or pad) is not the key.
    waitFrom_ = Time::frameCount() + 1;
    ShowBindings();
}

void SettingsPanel::Update() {
    const Input& input = Input::Get();
    const bool back = input.GetKeyDown("escape");
    if (waiting_ >= 0) {
        if (Time::frameCount() < waitFrom_) return;
        // Tested before the keys are scanned, so escape cancels the wait and cannot itself be
        // bound.
        if (back) {
            // With waiting_ cleared, a page without an open panel would no longer hold the back
            // key; the frame number keeps this press claimed until the frame ends.
            gBackKeyFrame = Time::frameCount();
            waiting_ = -1;
            HoldBackButton(false);
            ShowBindings();
            return;
        }
        const bool pad = waiting_ % 2 == 1;
        // The first key from the awaited device wins. Keys of the other device are passed over and
        // the wait goes on.
        for (const std::string& key : input.KeysDownThisFrame()) {
            // The pad's start button stays the pause button.
            if (key.starts_with("gamepad_") != pad || key == "gamepad_start") continue;
            // Bind reads waiting_, so it comes before the reset: -1 / 2 is 0, and the key would go
            // to the first action.
            PlayerSettings::Bind(PlayerSettings::kActions[waiting_ / 2], pad, key);
            waiting_ = -1;
            HoldBackButton(false);
            ShowBindings();
            return;
        }
        // While a wait lasts, neither the refresh nor the closing below is reached.
        return;
    }
    // Another page (or the other half of this one) may have changed a setting.
    if (PlayerSettings::revision() != shown_) Sync();
    // A close button that answers the back key itself (AndroidBackButton) closes the panel.
    Button* close = closeButton.Get();
    // Closing here as well as in AndroidBackButton would handle one press twice. Click is called
    // by hand because the close button's listener does not run on this path.
    if (back && open() && !(close && close->GetComponent<AndroidBackButton>())) {
        Click();
        Close();
    }
}

bool SettingsPanel::open() const {
    // False without a panel, so a page that holds the widgets directly claims the back key only
    // during a wait.
    GameObject* p = panel.Get();
    return p && p->activeSelf();
}

void SettingsPanel::Open() {
    if (GameObject* r = returnTo.Get()) r->SetActive(false);
    if (GameObject* p = panel.Get()) p->SetActive(true);
    // Cleared before Sync, which draws the binding labels from it.
    waiting_ = -1;
    Sync();
}

void SettingsPanel::Close() {
    // Closed by the back key: the page under it must not take the same press.
    if (Input::Get().GetKeyDown("escape")) gBackKeyFrame = Time::frameCount();
    // Must look at waiting_ before it is reset, or a panel closed during a wait would leave its
    // back-key handler switched off.
    if (waiting_ >= 0) HoldBackButton(false);
    waiting_ = -1;
    if (GameObject* p = panel.Get()) p->SetActive(false);
    if (GameObject* r = returnTo.Get()) r->SetActive(true);
}

}  // namespace pk
