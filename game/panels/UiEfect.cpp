#include "game/panels/UiEfect.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Ease.hpp"
#include "game/core/UIManager.hpp"
#include "game/panels/PauseGame.hpp"

namespace pk {

PK_REGISTER_COMPONENT(UiEfect, [](TypeBuilder<UiEfect>& t) {
    t.Field("scaleOut_x", &UiEfect::scaleOut_x)
        .Field("scaleOut_y", &UiEfect::scaleOut_y)
        .Field("scaleOut_z", &UiEfect::scaleOut_z)
        .Field("popDuration", &UiEfect::popDuration);
});

namespace {
constexpr const char* kPausePage = "PausePage";
}

void UiEfect::OnEnable() { Pop(); }

void UiEfect::OnDisable() {
    // Routines end with the object; leave it at full size for whoever looks at it next.
    growing_ = false;
    transform()->SetLocalScale({scaleOut_x, scaleOut_y});
}

void UiEfect::Pop() {
    StopRoutine(grow_);
    growing_ = false;
    if (!isActiveAndEnabled()) return;
    grow_ = StartRoutine(Grow());
}

Routine UiEfect::Grow() {
    growing_ = true;
    const Vec2 full{scaleOut_x, scaleOut_y};
    transform()->SetLocalScale({0, 0});
    float elapsed = 0;
    while (elapsed < popDuration) {
        co_await NextFrame();
        elapsed += Time::unscaledDeltaTime();
        float k = ease::Evaluate(Ease::OutBack, popDuration > 0 ? elapsed / popDuration : 1.0f);
        transform()->SetLocalScale({full.x * k, full.y * k});
    }
    transform()->SetLocalScale(full);
    growing_ = false;
}

Routine UiEfect::Refreeze() {
    co_await WaitRealSeconds(popDuration);
    // Only while the pause page is still up: a resume within the pop must not freeze play.
    if (GameTool::UIManager::Instance()->GetCurrentPage() == kPausePage) Time::SetTimeScale(0);
}

void UiEfect::PauseGame() {
    // PauseTheGame plays the sound, shows the page and freezes time.
    pk::PauseGame::Instance()->PauseTheGame();
    Pop();
    Time::SetTimeScale(0);
    // Started on this object only once the page has made it active.
    if (isActiveAndEnabled()) StartRoutine(Refreeze());
}

}  // namespace pk
