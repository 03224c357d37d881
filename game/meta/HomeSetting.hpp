#pragma once
#include "game/core/SceneSingleton.hpp"

namespace pk {

class Button;
class IntroController;

// The home screen's settings corner: the settings and rate pages, sharing, and the intro
// (which the level map also shows a player who has not seen it yet, before their first level).
class HomeSetting : public SceneSingleton<HomeSetting> {
public:
    Ref<GameObject> introPanel;
    Ref<IntroController> intro;  // found in introPanel when not set
    Ref<Button> settingBtn, rateBtn, shareBtn, introBtn, skipIntroBtn;

    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

    void SettingClick();
    void Rate();
    void Share();
    void OpenIntro();
    void SkipIntro();
    // The intro shown instead of level `level`, which the skip then starts.
    void OpenIntroBefore(int level);

private:
    IntroController* Intro() const;
    void ShowIntroPanel(bool show);
    int levelAfterIntro_ = 1;
};

}  // namespace pk
