/*
 * Ties one map button to the stored progress. Enabling it redraws the markers and hooks up the
 * click; a click then passes the lock, the check that the level exists and the intro before
 * UIController loads the scene. The markers are computed afresh from GameData in Refresh, so
 * nothing about progress is kept here.
 */
#include "game/meta/SelectLevel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/level/LevelManager.hpp"
#include "game/meta/UIController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SelectLevel, [](TypeBuilder<SelectLevel>& t) {
    t.Field("lockObj", &SelectLevel::lockObj)
        .Field("lvText", &SelectLevel::lvText)
        .Field("level", &SelectLevel::level)
        .Field("star1", &SelectLevel::star1)
        .Field("star2", &SelectLevel::star2)
        .Field("star3", &SelectLevel::star3)
        .Field("currentObj", &SelectLevel::currentObj)
        .Field("comingObj", &SelectLevel::comingObj);
});

void SelectLevel::Init(int levelIndex) {
    level = levelIndex;
    if (Label* l = lvText.Get()) l->SetText(std::to_string(level));
}

// CurrentLevel counts from 0 while level counts from 1: with 4 stored, levels 1 to 5 are open and
// 6 is locked.
bool SelectLevel::IsLocked() const { return GameData::CurrentLevel() + 1 < level; }

void SelectLevel::Refresh() {
    if (Label* l = lvText.Get()) l->SetText(std::to_string(level));
    if (GameObject* lock = lockObj.Get()) lock->SetActive(IsLocked());
    if (GameObject* cur = currentObj.Get()) cur->SetActive(GameData::CurrentLevel() + 1 == level);
    if (GameObject* soon = comingObj.Get()) soon->SetActive(!UIController::LevelExists(level));
}

void SelectLevel::OnEnable() {
    Refresh();
    getLevel = level;
    // OnEnable runs again whenever the button is shown, and a second listener would handle one
    // click twice.
    if (auto* b = GetComponent<Button>(); b && b->onClick.listenerCount() == 0)
        b->onClick.AddListener([this] { OnClick(); });
}

void SelectLevel::OnClick() {
    GameTool::AudioManager::Instance()->Shot("Click");
    if (IsLocked()) return;
    if (!UIController::LevelExists(level)) {
        UIController::Instance()->OnPressClickLevel(level);  // says it is still to come
        return;
    }
    // An intro that was shown takes over the click, so the level must not be loaded here too.
    if (auto& intro = RunService<IntroHook>().play; !GameData::WatchedIntro() && intro && intro(level)) return;
    LevelManager::currentPos = {0, 0};
    UIController::Instance()->OnPressClickLevel(level);
}

}  // namespace pk
