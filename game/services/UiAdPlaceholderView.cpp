/*
 * Builds one canvas with a banner and two advert panels, hidden at first, then shows or hides them
 * by switching their objects on and off. The methods that show something call Build themselves, so
 * the caller needs no set-up step; the others act on what is already built and do nothing before
 * that. Pressing a close button runs the caller's onClose and nothing else here, so the panel
 * stays up until HideAdvert is called.
 */
#include "game/services/UiAdPlaceholderView.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/BannerStrip.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/services/ServiceUi.hpp"

namespace pk {

UiAdPlaceholderView::~UiAdPlaceholderView() {
    // root_ is empty when Build has never run, and then there is nothing to undo.
    if (GameObject* go = root_.Get()) {
        // The buttons' handlers point at the service that owns this view.
        if (Button* b = interstitialClose_.Get()) b->onClick.RemoveAllListeners();
        if (Button* b = rewardedClose_.Get()) b->onClick.RemoveAllListeners();
        go->engine().Destroy(go);
    }
}

void UiAdPlaceholderView::Build() {
    // root_ marks the canvas as built, so repeated calls do not make a second one.
    if (root_) return;
    GameObject* root = ServiceUi::MakeCanvas("AdPlaceholder", 1000);
    root_ = root;

    Image* banner =
        ServiceUi::MakePanel(root, "Banner", Color{0.2f, 0.45f, 0.85f, 1}, {0.5f, 1.0f}, {960, 120}, {0, -60});
    ServiceUi::MakeLabel(banner->gameObject(), "Text", "ADVERT BANNER (placeholder)", 40);
    banner_ = banner->gameObject();
    // While it shows, pages keep their bottom strip free of what must be seen or pressed.
    banner_->AddComponent<BannerStrip>();
    banner_->SetActive(false);

    Image* inter = ServiceUi::MakePanel(root, "Interstitial", Color{0.08f, 0.1f, 0.16f, 1});
    ServiceUi::MakeLabel(inter->gameObject(), "Title", "ADVERTISEMENT", 96, {0.5f, 0.4f}, {1600, 160});
    ServiceUi::MakeLabel(inter->gameObject(), "Text", "a placeholder interstitial", 48, {0.5f, 0.55f}, {1600, 100});
    interstitialClose_ = ServiceUi::MakeButton(inter->gameObject(), "CloseBtn", "X", {1, 0}, {120, 120}, {-90, 90});
    interstitial_ = inter->gameObject();
    interstitial_->SetActive(false);

    Image* rew = ServiceUi::MakePanel(root, "Rewarded", Color{0.1f, 0.16f, 0.1f, 1});
    ServiceUi::MakeLabel(rew->gameObject(), "Title", "REWARDED VIDEO", 96, {0.5f, 0.4f}, {1600, 160});
    countdown_ = ServiceUi::MakeLabel(rew->gameObject(), "Countdown", "", 56, {0.5f, 0.55f}, {1600, 100});
    rewardedClose_ = ServiceUi::MakeButton(rew->gameObject(), "CloseBtn", "CLOSE", {1, 0}, {260, 110}, {-160, 90});
    rewarded_ = rew->gameObject();
    rewarded_->SetActive(false);
}

void UiAdPlaceholderView::SetBannerVisible(bool visible) {
    Build();
    if (GameObject* b = banner_.Get()) b->SetActive(visible);
}

void UiAdPlaceholderView::ShowInterstitial(std::function<void()> onClose) {
    Build();
    if (Button* b = interstitialClose_.Get()) {
        // Listeners add up, so the previous advert's handler has to go first; otherwise one press
        // would also run the earlier onClose.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(onClose));
    }
    if (GameObject* go = interstitial_.Get()) go->SetActive(true);
}

void UiAdPlaceholderView::SetInterstitialClosable(bool closable) {
    // Takes effect only once the button is built. ShowInterstitial does not reset the flag, so a
    // button locked for one advert is still locked at the next until this is called again.
    if (Button* b = interstitialClose_.Get()) b->interactable = closable;
}

void UiAdPlaceholderView::ShowRewarded(std::function<void()> onClose) {
    Build();
    if (Button* b = rewardedClose_.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(onClose));
    }
    if (GameObject* go = rewarded_.Get()) go->SetActive(true);
}

void UiAdPlaceholderView::SetRewardedSecondsLeft(int seconds) {
    // 3 gives "Reward in 3 s"; zero and negative values give "Reward granted". This is text alone:
    // the reward itself is the caller's business.
    if (Label* l = countdown_.Get())
        l->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward granted");
}

void UiAdPlaceholderView::HideAdvert() {
    // Takes down whichever panel is up; the banner keeps its own state.
    if (GameObject* go = interstitial_.Get()) go->SetActive(false);
    if (GameObject* go = rewarded_.Get()) go->SetActive(false);
}

}  // namespace pk
