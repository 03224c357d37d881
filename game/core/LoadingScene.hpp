#pragma once
#include <string>
#include <vector>

#include "game/core/LevelProgress.hpp"
#include "game/core/SceneSingleton.hpp"

namespace pk {

class CanvasGroup;

// The loading screen's two looks: the catalogue entry's typeMap when it names one, otherwise
// jungle for level scene numbers up to 70 and factory above.
class LoadingScene : public SceneSingleton<LoadingScene> {
public:
    Ref<GameObject> bgrJungle, loadingJgl, barJgl;
    Ref<CanvasGroup> loadingProgressJgl;
    Ref<GameObject> bgrFactorry, loadingFtr, barFtr;
    Ref<CanvasGroup> loadingProgressFtr;
    std::vector<std::string> loadingRunTimeControllers;

    void OnAwake() override;
    static bool IsJungle(int sceneNumber) { return sceneNumber <= 70; }
    static bool IsJungle(const LevelProgress& entry);
};

}  // namespace pk
