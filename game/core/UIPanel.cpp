/*
 * Shows and hides one panel, with or without an animation clip. SetVisible turns the clip name for
 * the wanted direction into a clip and hands it to the panel's UIPanelAnim. A panel that has
 * neither a clip nor an animator is simply switched active or inactive.
 */
#include "game/core/UIPanel.hpp"

#include <cctype>

#include "engine/core/Engine.hpp"
#include "engine/ui/UIPanelAnim.hpp"

namespace pk {

PK_REGISTER_COMPONENT(UIPanel, [](TypeBuilder<UIPanel>& t) {
    t.Field("freez", &UIPanel::freez).Field("hide", &UIPanel::hide).Field("show", &UIPanel::show);
});

namespace {
// Clip names as the scenes write them: "Pop", "Fade", "SlideUp", "SlideDown"; "" for none.
UIPanelAnim::Clip ClipFromName(const std::string& name) {
    std::string n;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (n == "pop") return UIPanelAnim::Clip::Pop;
    if (n == "fade") return UIPanelAnim::Clip::Fade;
    if (n == "slideup") return UIPanelAnim::Clip::SlideUp;
    if (n == "slidedown") return UIPanelAnim::Clip::SlideDown;
    return UIPanelAnim::Clip::None;
}
}  // namespace

UIPanelAnim* UIPanel::Anim() const { return GetComponent<UIPanelAnim>(); }

bool UIPanel::IsVisible() const {
    if (!gameObject()->activeSelf()) return false;
    if (UIPanelAnim* a = Anim()) return a->isShowing();
    return true;
}

void UIPanel::SetVisible(bool visible, bool immediately) {
    // A request for the state already reached ends here, so it does not start the clip again.
    if (IsVisible() == visible) return;
    currentClip = visible ? show : hide;
    UIPanelAnim::Clip clip = ClipFromName(currentClip);
    UIPanelAnim* anim = Anim();
    // The animator is added only when a clip first needs one. It then stays, so a later change
    // without a clip takes the immediate path below.
    if (!anim && clip != UIPanelAnim::Clip::None) anim = gameObject()->AddComponent<UIPanelAnim>();
    if (!anim) {
        gameObject()->SetActive(visible);
        return;
    }
    if (visible) {
        anim->showClip = clip;
        if (immediately || clip == UIPanelAnim::Clip::None)
            anim->ShowImmediate();
        else
            anim->Show();
    } else {
        anim->hideClip = clip;
        // Hidden at once, the object goes inactive too: an invisible panel must not take clicks.
        if (immediately || clip == UIPanelAnim::Clip::None)
            anim->HideImmediate();
        else
            anim->Hide();
    }
}

}  // namespace pk
