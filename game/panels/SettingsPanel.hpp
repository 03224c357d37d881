#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

class Button;
class Label;
class Slider;
class Toggle;

// The settings a player expects, on whatever page holds them (the pause page's settings, the
// home screen's settings page): music and sound volumes, vibration, screen shake (off,
// reduced, full), language (the tables there are), and the controls: the on-screen buttons'
// size, opacity and side, and which keys and pad buttons move and jump. Every widget is
// optional; each shows the stored value when the page opens and stores what the player sets.
// With a panel, openButton shows it in place of returnTo and closeButton (or the back key)
// goes back.
class SettingsPanel : public Component {
public:
    Ref<GameObject> panel, returnTo;
    Ref<Button> openButton, closeButton;
    Ref<Slider> musicSlider, soundSlider;
    Ref<Toggle> vibrationToggle;  // on: the device vibrates
    Ref<Button> shakeButton, languageButton;
    Ref<Label> shakeText, languageText;
    Ref<Slider> sizeSlider, opacitySlider;
    Ref<Toggle> leftHandedToggle;
    // Left, Right, Jump, each a keyboard then a pad button; the label shows the bound key.
    std::vector<Ref<Button>> bindButtons;
    std::vector<Ref<Label>> bindTexts;
    Ref<Button> resetButton;
    Ref<Label> waitText;  // "PRESS A KEY" / "PRESS A BUTTON" while a binding waits

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Open();
    void Close();
    bool open() const;
    // Whether the back key is a settings panel's in this frame (one is open or waits for a
    // key, or closed on it): the page under it must not act on the same press.
    static bool HoldsBackKey(Engine& engine);
    // The binding now waiting for a key: -1 for none, else 2 x action + (pad ? 1 : 0).
    int waitingFor() const { return waiting_; }

private:
    void Sync();
    void ShowBindings();
    void ShowShake();
    void ShowLanguage();
    void CycleShake();
    void CycleLanguage();
    void StartWaiting(int slot);
    void HoldBackButton(bool hold);
    void Click();

    int waiting_ = -1;
    long waitFrom_ = 0;
    bool syncing_ = false;
    unsigned shown_ = ~0u;  // the settings' revision the widgets show
};

}  // namespace pk
