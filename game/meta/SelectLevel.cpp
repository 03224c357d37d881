#include "game/meta/SelectLevel.hpp"

#include "engine/run/RunContext.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/level/LevelManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SelectLevel, [](TypeBuilder<SelectLevel>& t) {
    t.Field("lockObj", &SelectLevel::lockObj)
        .Field("lvText", &SelectLevel::lvText)
        .Field("level", &SelectLevel::level)
        .Field("star1", &SelectLevel::star1)
        .Field("star2", &SelectLevel::star2)
        .Field("star3", &SelectLevel::star3);
});

void SelectLevel::Init(int levelIndex) {
    level = levelIndex;
    if (Label* l = lvText.Get()) l->SetText(std::to_string(level));
}

bool SelectLevel::IsLocked() const { return GameData::CurrentLevel() + 1 < level; }

void SelectLevel::OnEnable() {
    if (Label* l = lvText.Get()) l->SetText(std::to_string(level));
    if (GameObject* lock = lockObj.Get()) lock->SetActive(IsLocked());
    getLevel = level;
    if (auto* b = GetComponent<Button>(); b && b->onClick.listenerCount() == 0) b->onClick.AddListener([this] { OnClick(); });
}

void SelectLevel::OnClick() {
    GameTool::AudioManager::Instance()->Shot("Click");
    if (IsLocked()) return;
    if (auto& intro = RunService<IntroHook>().play; !GameData::WatchedIntro() && intro) {
        intro();
        return;
    }
    LevelManager::currentPos = {0, 0};
    engine().scenes().LoadScene(level + 2);
}

}  // namespace pk
