/*
 * Drives one promotion tile from request to tap. Load asks MoregameManager for a game, or first
 * waits in a routine until the list is loaded. The manager answers with SetGame followed by
 * ApplyMoregameInfor or LoadFailed, or with LoadFailed alone when there is nothing to load. Show
 * turns each of these states into what is visible, and IsLoading keeps a second request from
 * starting meanwhile.
 */
#include "game/services/MoregameItemUi.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/AudioManager.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/MoregameManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoregameItemUi, [](TypeBuilder<MoregameItemUi>& t) {
    t.Field("IconView", &MoregameItemUi::IconView).Required();
    t.Field("UseNativeSize", &MoregameItemUi::UseNativeSize);
    t.Field("IsFeature", &MoregameItemUi::IsFeature);
    t.Field("placeholderSprite", &MoregameItemUi::placeholderSprite);
    t.Field("NameText", &MoregameItemUi::NameText);
    t.Field("button", &MoregameItemUi::button);
});

void MoregameItemUi::Awake() {
    if (!button) button = Ref<Button>(GetComponent<Button>());
    if (Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
}

// The first request is made here; OnEnable skips it until isInited is set, so the first showing
// does not use up two games.
void MoregameItemUi::Start() {
    isInited = true;
    Load();
}

void MoregameItemUi::OnEnable() {
    Show("");
    // A routine that waited for the list ended when the tile was hidden: it asks again.
    IsLoading = false;
    if (isInited) Load();
}

void MoregameItemUi::Load() {
    if (IsLoading || !MoregameManager::HasInstance()) return;
    if (MoregameManager::IsMoregameLoaded())
        MoregameManager::Instance()->GetGame(this);
    else
        StartRoutine(WaitForList());
}

Routine MoregameItemUi::WaitForList() {
    IsLoading = true;
    // The condition also ends when the manager disappears, or the routine would wait for a list
    // that cannot come.
    co_await WaitUntil([] { return !MoregameManager::HasInstance() || MoregameManager::IsMoregameLoaded(); });
    IsLoading = false;
    if (MoregameManager::HasInstance()) MoregameManager::Instance()->GetGame(this);
}

// An empty name hides icon, label and backing and blocks the button. The button works only with a
// picture shown and a game in Infor.
void MoregameItemUi::Show(const std::string& sprite) {
    const bool shown = !sprite.empty();
    // A graphic on the tile's own object is switched off, not its object: that would hide
    // the tile for good (and end its routines).
    auto setShown = [this](Component* c, bool on) {
        if (c->gameObject() == gameObject())
            c->SetEnabled(on);
        else
            c->gameObject()->SetActive(on);
    };
    if (Image* icon = IconView.Get()) {
        // Hiding leaves the old name in the icon, which is why Shown also checks that the icon is
        // active.
        if (shown) icon->sprite = sprite;
        setShown(icon, shown);
    }
    // The tile's own backing goes with its icon: a tile without a game leaves no empty slot.
    if (Image* back = GetComponent<Image>(); back && back != IconView.Get()) back->SetEnabled(shown);
    if (Label* name = NameText.Get()) {
        name->SetText(Infor ? Infor->GameName : std::string());
        setShown(name, shown && Infor);
    }
    if (Button* b = button.Get()) b->interactable = shown && Infor;
}

void MoregameItemUi::SetGame(const MoregameInfor& game) {
    // Set before Show, which takes the label text from Infor.
    Infor = game;
    IsLoading = true;
    Show(placeholderSprite);
}

// Runs at once for bundled or already loaded pictures, and later for a download.
void MoregameItemUi::ApplyMoregameInfor(const std::string& picture) {
    IsLoading = false;
    Show(picture);
    if (Image* icon = IconView.Get(); icon && UseNativeSize) {
        auto* render = engine().GetSystem<RenderSystem>();
        // Without a renderer or a known size the tile keeps the size it has.
        auto size = render ? render->SpriteSize(picture) : std::nullopt;
        auto* rect = icon->GetComponent<RectTransform>();
        if (size && rect) rect->size = *size;
    }
    // Logged here and not in SetGame, so a game counts as shown only once its picture is there.
    if (Infor) AnalyticsService::LogParamEvent("MorgameAPI", "Show", Infor->GameName);
}

void MoregameItemUi::LoadFailed() {
    // Infor stays set, but the empty Show blocks the button, and the next showing can ask again.
    IsLoading = false;
    Show("");
}

void MoregameItemUi::OnClick() {
    if (!Infor) return;
    GameTool::AudioManager::Instance()->Shot("button");
    if (MoregameManager::HasInstance()) MoregameManager::Instance()->OnClick(*Infor);
    AnalyticsService::LogParamEvent("MorgameAPI", "Click", Infor->GameName);
}

std::string MoregameItemUi::Shown() const {
    const Image* icon = IconView.Get();
    return icon && icon->isActiveAndEnabled() ? icon->sprite : std::string();
}

}  // namespace pk
