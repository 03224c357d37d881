/*
 * Switches a scene between named pages by showing and hiding panels. Start gathers the panels
 * under this object and its modules, then opens the default page at once. Later switches go
 * through ShowPage, which updates the page names first, then the panels, and last calls the banner
 * and shown hooks held in PageHooks. Panels that Start did not gather are not touched by a page
 * switch.
 */
#include "game/core/UIManager.hpp"

#include <algorithm>

#include "engine/core/Trace.hpp"
#include "engine/run/Prefs.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/PageHooks.hpp"

namespace pk::GameTool {

PK_REGISTER_COMPONENT(UIManager, [](TypeBuilder<UIManager>& t) {
    t.Field("UImodules", &UIManager::UImodules).Field("pages", &UIManager::pages).Field("url", &UIManager::url);
});

namespace {
bool Contains(const std::vector<Ref<UIPanel>>& list, const UIPanel* p) {
    return std::any_of(list.begin(), list.end(), [p](const Ref<UIPanel>& r) { return r.Get() == p; });
}
// A panel reachable from both this object and a module is listed once, so a page switch handles it
// once.
void Collect(GameObject* root, std::vector<Ref<UIPanel>>& out) {
    for (UIPanel* p : root->GetComponentsInChildren<UIPanel>(true))
        if (!Contains(out, p)) out.emplace_back(p);
}
}  // namespace

void UIManager::Start() {
    panels.clear();
    Collect(gameObject(), panels);
    for (auto& m : UImodules)
        if (GameObject* go = m.Get()) Collect(go, panels);
    for (auto& p : pages)
        if (p.default_page) {
            // The first page marked as default wins; further ones are ignored.
            ShowPage(p.name, true);
            break;
        }
}

void UIManager::ShowPage(const std::string& pageName, bool immediately) {
    if (pageName == currentPage || pages.empty()) return;
    const Page* page = nullptr;
    for (auto& p : pages)
        if (p.name == pageName) {
            page = &p;
            break;
        }
    // An unknown name changes nothing: the current page, the panels and the banner stay as they
    // were.
    if (!page) return;
    // pageName may refer to previousPage itself, as ShowPreviousPage passes it, so it must not be
    // read from here on; page->name takes its place.
    previousPage = currentPage;
    currentPage = page->name;
    for (auto& ref : panels) {
        UIPanel* panel = ref.Get();
        if (!panel) continue;
        // The page's own panels are tested first, so a frozen or ignored one that is also listed
        // here is still shown. Freezing only blocks hiding.
        if (Contains(page->panels, panel))
            panel->SetVisible(true, immediately);
        else if (Contains(page->ignoring_panels, panel))
            continue;
        else if (!panel->freez)
            panel->SetVisible(false, immediately);
    }
    PageHooks& hooks = PageHooks::Current();
    if (hooks.banner) hooks.banner(page->show_banner);
    Trace::Current().Emit("page", {{"name", page->name}});
    std::string shown = page->name;  // the callback may switch again
    if (hooks.shown) hooks.shown(shown);
}

void UIManager::ShowPreviousPage() {
    AudioManager::Instance()->Shot("button");
    // Going from A to B and then back makes B the previous page, so a second call returns to B.
    ShowPage(previousPage, false);
}

void UIManager::ShowDefaultPage() {
    for (auto& p : pages)
        if (p.default_page) {
            ShowPage(p.name, false);
            return;
        }
}

std::string UIManager::GetDefaultPage() const {
    for (auto& p : pages)
        if (p.default_page) return p.name;
    return "";
}

UIPanel* UIManager::FindPanel(const std::string& name) const {
    for (auto& ref : panels)
        if (UIPanel* p = ref.Get(); p && p->name() == name) return p;
    return nullptr;
}

void UIManager::FreezPanel(const std::string& panelName, bool freeze) {
    if (UIPanel* p = FindPanel(panelName)) p->freez = freeze;
}

void UIManager::SetPanelVisible(const std::string& panelName, bool visible, bool immediately) {
    if (UIPanel* p = FindPanel(panelName)) p->SetVisible(visible, immediately);
}

// Frozen panels are hidden as well, and currentPage keeps its value.
void UIManager::HideAll() {
    for (auto& ref : panels)
        if (UIPanel* p = ref.Get()) p->SetVisible(false, false);
}

bool UIManager::isRate() { return Prefs::Get().GetInt("RateUs", 0) == 1; }
void UIManager::SetisRate(bool v) { Prefs::Get().SetInt("RateUs", v ? 1 : 0); }

void UIManager::OpenStore() {
    if (auto& store = PageHooks::Current().store) store();
    SetisRate(true);
}

}  // namespace pk::GameTool
