/*
 * Runs the full-screen promotion view: it shows the picture, holds back the close button and logs
 * showing and tapping. Infor has to be set before ShowMoregame, which takes the logged name from
 * it. Closing destroys the view, and OnDestroy then tells the opener through onClosed.
 */
#include "game/services/MoreGameFullManager.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/AudioManager.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/MoregameManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoreGameFullManager, [](TypeBuilder<MoreGameFullManager>& t) {
    t.Field("Img", &MoreGameFullManager::Img).Required();
    t.Field("closeBtn", &MoreGameFullManager::closeBtn).Required();
    t.Field("downloadBtn", &MoreGameFullManager::downloadBtn);
    t.Field("closeDelay", &MoreGameFullManager::closeDelay);
});

void MoreGameFullManager::Awake() {
    if (Button* b = closeBtn.Get()) b->onClick.AddListener([this] { ButtonCloseClick(); });
    if (Button* b = downloadBtn.Get()) b->onClick.AddListener([this] { ButtonDownloadClick(); });
}

void MoreGameFullManager::OnEnable() {
    Button* close = closeBtn.Get();
    if (!close) return;
    close->gameObject()->SetActive(false);
    // The delayed call keeps a Ref and asks it again, because the button may be gone when the
    // delay ends.
    Ref<Button> ref(close);
    Invoke(
        [ref] {
            if (Button* b = ref.Get()) b->gameObject()->SetActive(true);
        },
        closeDelay, true);
}

void MoreGameFullManager::OnDestroy() {
    // onClosed is emptied before the call, so it cannot run a second time.
    if (auto done = std::exchange(onClosed, {})) done();
}

void MoreGameFullManager::ShowMoregame(const std::string& picture) {
    if (Infor) AnalyticsService::LogParamEvent("MorgameAPI", "FullShow", Infor->GameName);
    if (Image* img = Img.Get()) img->sprite = picture;
}

void MoreGameFullManager::ButtonCloseClick() {
    GameTool::AudioManager::Instance()->Shot("button");
    // The whole tree goes, from its root down, because this component may sit on a child of the
    // promotion prefab.
    engine().Destroy(gameObject()->transform()->root()->gameObject());
}

void MoreGameFullManager::ButtonDownloadClick() {
    GameTool::AudioManager::Instance()->Shot("button");
    if (!Infor) return;
    AnalyticsService::LogParamEvent("MorgameAPI", "FullClick", Infor->GameName);
    if (MoregameManager::HasInstance()) MoregameManager::Instance()->OnClick(*Infor);
}

}  // namespace pk
