/*
 * Wires the home screen's buttons and puts the intro in front of a level when asked to. OnAwake
 * binds the clicks, Start installs a run-wide hook that takes a level number, and OnDestroy clears
 * that hook. Both ways into the intro set levelAfterIntro_, which SkipIntro reads to start that
 * level if the intro has not been watched before.
 */
#include "game/meta/HomeSetting.hpp"

#include "engine/run/Prefs.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/meta/IntroController.hpp"
#include "game/meta/SelectLevel.hpp"
#include "game/meta/UIController.hpp"
#include "game/services/NativeShareMgr.hpp"

namespace pk {

PK_REGISTER_COMPONENT(HomeSetting, [](TypeBuilder<HomeSetting>& t) {
    t.Field("introPanel", &HomeSetting::introPanel)
        .Field("intro", &HomeSetting::intro)
        .Field("settingBtn", &HomeSetting::settingBtn)
        .Field("rateBtn", &HomeSetting::rateBtn)
        .Field("shareBtn", &HomeSetting::shareBtn)
        .Field("introBtn", &HomeSetting::introBtn)
        .Field("skipIntroBtn", &HomeSetting::skipIntroBtn);
});

namespace {
void Click() { GameTool::AudioManager::Instance()->Shot("button"); }
}  // namespace

void HomeSetting::OnAwake() {
    // A button reference left unset is passed over, so a scene may leave out any of these buttons.
    auto bind = [](const Ref<Button>& b, std::function<void()> fn) {
        if (Button* btn = b.Get()) btn->onClick.AddListener(std::move(fn));
    };
    bind(settingBtn, [this] { SettingClick(); });
    bind(rateBtn, [this] { Rate(); });
    bind(shareBtn, [this] { Share(); });
    bind(introBtn, [this] {
        Click();
        OpenIntro();
    });
    bind(skipIntroBtn, [this] {
        Click();
        SkipIntro();
    });
}

void HomeSetting::Start() {
    // Back home, a boss fight left unfinished starts over next time.
    Prefs::Get().SetFloat("bossHeathRevive", 0);
    // The hook is held by the run, not by this object, so it captures a Ref and returns false once
    // the object is gone, which tells the caller that no intro was opened.
    Ref<HomeSetting> self(this);
    RunService<SelectLevel::IntroHook>().play = [self](int level) {
        HomeSetting* h = self.Get();
        if (h) h->OpenIntroBefore(level);
        return h != nullptr;
    };
}

void HomeSetting::OnDestroy() {
    // The level map of a later scene must not call into this one.
    RunService<SelectLevel::IntroHook>().play = nullptr;
}

IntroController* HomeSetting::Intro() const {
    if (IntroController* i = intro.Get()) return i;
    GameObject* panel = introPanel.Get();
    return panel ? panel->GetComponentInChildren<IntroController>(true) : nullptr;
}

void HomeSetting::ShowIntroPanel(bool show) {
    GameObject* panel = introPanel.Get();
    if (!panel) return;
    if (auto* p = panel->GetComponent<UIPanel>())
        p->SetVisible(show, false);
    else
        panel->SetActive(show);
}

void HomeSetting::SettingClick() {
    Click();
    GameTool::UIManager* pages = GameTool::UIManager::Instance();
    std::string before = pages->previousPage;
    pages->ShowPage("SettingPage");
    pages->previousPage = before;  // the settings are not a step to go back to
}

void HomeSetting::Rate() {
    Click();
    GameTool::UIManager::Instance()->ShowPage("rate");
}

void HomeSetting::Share() {
    Click();
    NativeShareMgr::Instance()->ShareLink();
}

void HomeSetting::OpenIntro() {
    levelAfterIntro_ = 1;
    // The panel is shown first because IntroController::Begin returns without starting anything
    // while its object is inactive.
    ShowIntroPanel(true);
    if (IntroController* i = Intro()) i->OpenIntroFromUI();
}

void HomeSetting::OpenIntroBefore(int level) {
    // OpenIntro resets levelAfterIntro_ to 1, so the wanted level is stored after it. In the other
    // order, a request for level 7 would end with the skip starting level 1.
    OpenIntro();
    levelAfterIntro_ = level;
}

void HomeSetting::SkipIntro() {
    IntroController* i = Intro();
    // On a repeat viewing the skip only closes the intro, and levelAfterIntro_ is not used.
    if (GameData::WatchedIntro()) {
        if (i) i->CloseIntro();
        ShowIntroPanel(false);
        return;
    }
    UIController::Instance()->OnPressClickLevel(levelAfterIntro_);
    if (i) i->CloseIntro();
    ShowIntroPanel(false);
    GameData::SetWatchedIntro(true);
}

}  // namespace pk
