/*
 * Declares the page table of a scene and the manager that switches between its pages. Pages refer
 * to panels by Ref, and the manager keeps its own list of the panels it controls. A page switch
 * compares the two: it walks the manager's list and looks up each panel in the chosen page.
 */
#pragma once
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/SceneSingleton.hpp"
#include "game/core/UIPanel.hpp"

namespace pk::GameTool {

struct Page {
    std::string name;
    std::vector<Ref<UIPanel>> panels;
    // Left as they are when this page opens, whether visible or hidden.
    std::vector<Ref<UIPanel>> ignoring_panels;
    bool show_banner = false;
    bool default_page = false;
    bool setTimeScale = false;
    float timeScale = 1;
    std::string soundtrack;
    static auto Fields() {
        return std::make_tuple(Member("name", &Page::name), Member("panels", &Page::panels),
                               Member("ignoring_panels", &Page::ignoring_panels),
                               Member("show_banner", &Page::show_banner), Member("default_page", &Page::default_page),
                               Member("setTimeScale", &Page::setTimeScale), Member("timeScale", &Page::timeScale),
                               Member("soundtrack", &Page::soundtrack));
    }
};

// Each scene's screens are named pages, each a set of panels: showing a page shows its
// panels, hides the others (but frozen ones and those it ignores) and shows or hides the banner.
class UIManager : public SceneSingleton<UIManager> {
public:
    std::vector<Ref<GameObject>> UImodules;
    // Cleared and rebuilt by Start, so it is not a registered field. A Ref here can be null, so
    // test it before use.
    std::vector<Ref<UIPanel>> panels;
    std::vector<Page> pages;
    // Both are empty until a page is shown; previousPage holds one step back, not a history.
    std::string currentPage, previousPage;
    std::string url;

    void Start() override;
    void ShowPage(const std::string& page) { ShowPage(page, false); }
    void ShowPage(const std::string& page, bool immediately);
    void ShowPreviousPage();
    void ShowDefaultPage();
    std::string GetCurrentPage() const { return currentPage; }
    std::string GetDefaultPage() const;
    void FreezPanel(const std::string& panelName, bool freeze);
    void SetPanelVisible(const std::string& panelName, bool visible, bool immediately);
    void HideAll();

    static bool isRate();
    static void SetisRate(bool v);
    void OpenStore();

private:
    UIPanel* FindPanel(const std::string& name) const;
};

}  // namespace pk::GameTool
