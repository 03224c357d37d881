#include "game/core/LoadingScene.hpp"

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/TalvorSceneManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LoadingScene, [](TypeBuilder<LoadingScene>& t) {
    t.Field("bgrJungle", &LoadingScene::bgrJungle)
        .Field("loadingJgl", &LoadingScene::loadingJgl)
        .Field("barJgl", &LoadingScene::barJgl)
        .Field("loadingProgressJgl", &LoadingScene::loadingProgressJgl)
        .Field("bgrFactorry", &LoadingScene::bgrFactorry)
        .Field("loadingFtr", &LoadingScene::loadingFtr)
        .Field("barFtr", &LoadingScene::barFtr)
        .Field("loadingProgressFtr", &LoadingScene::loadingProgressFtr)
        .Field("loadingRunTimeControllers", &LoadingScene::loadingRunTimeControllers);
});

bool LoadingScene::IsJungle(const LevelProgress& entry) {
    // A named theme beats the number: scene 71 would be factory, but shows jungle if typeMap says
    // so.
    if (entry.typeMap) return *entry.typeMap == LevelTheme::Jungle;
    return IsJungle(TalvorSceneManager::NumberOfSceneName(entry.scene));
}

// Awake, so the loading routine (which starts in Start) already has the right bar.
void LoadingScene::OnAwake() {
    if (!loadingRunTimeControllers.empty())
        for (auto* go : {loadingJgl.Get(), loadingFtr.Get()})
            if (go)
                if (auto* a = go->GetComponent<AnimatorComponent>()) a->SetController(loadingRunTimeControllers[0]);
    TalvorSceneManager* catalogue = TalvorSceneManager::Instance();
    // The theme of the level about to be played (a level map may start another than the current one).
    const LevelProgress* entry = catalogue->Entry(PlayedLevel::Get());
    // Out of range: the number lookup logs the error and reads as 0, the jungle look.
    bool jungle = entry ? IsJungle(*entry) : IsJungle(catalogue->GetNumberNameLevel());
    for (auto* go : {bgrJungle.Get(), loadingJgl.Get(), barJgl.Get()})
        if (go) go->SetActive(jungle);
    for (auto* go : {bgrFactorry.Get(), loadingFtr.Get(), barFtr.Get()})
        if (go) go->SetActive(!jungle);
    GameTool::LoadingSceneManager::Instance()->LoadingProgressBar = jungle ? loadingProgressJgl : loadingProgressFtr;
}

}  // namespace pk
