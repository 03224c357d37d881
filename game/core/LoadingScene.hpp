#pragma once
#include <string>
#include <vector>

#include "game/core/SceneSingleton.hpp"

namespace pk {

class CanvasGroup;

// The loading screen's two looks: jungle for level scene numbers up to 70, factory above.
class LoadingScene : public SceneSingleton<LoadingScene> {
public:
    Ref<GameObject> bgrJungle, loadingJgl, barJgl;
    Ref<CanvasGroup> loadingProgressJgl;
    Ref<GameObject> bgrFactorry, loadingFtr, barFtr;
    Ref<CanvasGroup> loadingProgressFtr;
    std::vector<std::string> loadingRunTimeControllers;

    void OnAwake() override;
    static bool IsJungle(int sceneNumber) { return sceneNumber <= 70; }
};

}  // namespace pk
