#include "UiTestSupport.hpp"
#include "engine/render/ScreenShape.hpp"
#include "engine/ui/BannerStrip.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace pk;

namespace {

struct ScreenShapeLayout : ::testing::Test, test::UiWorld {
    // A widget pinned to one corner of its parent by anchor and pivot, 100 x 50, 20 in.
    GameObject* Pinned(GameObject* parent, Vec2 corner) {
        GameObject* go = Widget("Pinned", parent, {}, {100, 50}, false);
        auto* r = go->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = corner;
        r->anchoredPosition = {corner.x == 0 ? 20.0f : -20.0f, corner.y == 0 ? 20.0f : -20.0f};
        return go;
    }
};

// The canvas covers the whole screen at every shape: what is pinned to an edge stays there,
// what is centred stays centred, and a 4:3 screen draws the 16:9 content smaller.
TEST_F(ScreenShapeLayout, WidgetsKeepToTheScreensEdgesAtEveryShape) {
    GameObject* right = Pinned(canvas, {1, 0});
    GameObject* left = Pinned(canvas, {0, 1});
    GameObject* middle = Widget("Middle", canvas, {}, {200, 100}, false);
    auto* m = middle->GetComponent<RectTransform>();
    m->anchorMin = m->anchorMax = m->pivot = {0.5f, 0.5f};
    struct Case {
        Vec2 canvas;
        float scale;
    } cases[] = {{{1440, 1080}, 0.75f}, {{1920, 1080}, 1}, {{2340, 1080}, 1}, {{2400, 1080}, 1}, {{2520, 1080}, 1}};
    for (const Case& c : cases) {
        ScreenOf(engine).canvas = c.canvas;
        ui->Layout();
        const float s = c.scale;
        UiRect r = right->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_NEAR(r.x + r.w, c.canvas.x - 20 * s, 1e-3) << c.canvas.x;
        EXPECT_NEAR(r.y, 20 * s, 1e-3) << c.canvas.x;
        EXPECT_NEAR(r.w, 100 * s, 1e-3) << c.canvas.x;
        UiRect l = left->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_NEAR(l.x, 20 * s, 1e-3) << c.canvas.x;
        EXPECT_NEAR(l.y + l.h, 1080 - 20 * s, 1e-3) << c.canvas.x;
        UiRect mid = m->CanvasBounds();
        EXPECT_NEAR(mid.center().x, c.canvas.x / 2, 1e-3) << c.canvas.x;
        EXPECT_NEAR(mid.center().y, 540, 1e-3) << c.canvas.x;
    }
}

// Under a SafeArea panel the same widgets keep clear of a notch and rounded corners, while a
// backdrop beside the panel still fills the screen.
TEST_F(ScreenShapeLayout, ASafeAreaPanelKeepsItsWidgetsClearOfTheCutEdges) {
    GameObject* backdrop = Widget("Backdrop", canvas, {}, {}, false);
    backdrop->GetComponent<RectTransform>()->SetStretch();
    GameObject* safe = Widget("Safe", canvas, {}, {}, false);
    safe->AddComponent<SafeArea>();
    GameObject* right = Pinned(safe, {1, 0});
    GameObject* left = Pinned(safe, {0, 1});
    struct Case {
        Vec2 canvas;
        SafeInsets insets;
        float scale;
    } cases[] = {{{2340, 1080}, {120, 0, 0, 40}, 1},
                 {{2340, 1080}, {0, 0, 120, 40}, 1},
                 {{1440, 1080}, {30, 30, 30, 30}, 0.75f}};
    for (const Case& c : cases) {
        ScreenOf(engine).canvas = c.canvas;
        ScreenOf(engine).safe = c.insets;
        ui->Layout();
        const float s = c.scale;
        UiRect r = right->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_NEAR(r.x + r.w, c.canvas.x - c.insets.right - 20 * s, 1e-3) << c.insets.right;
        EXPECT_NEAR(r.y, c.insets.top + 20 * s, 1e-3);
        UiRect l = left->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_NEAR(l.x, c.insets.left + 20 * s, 1e-3) << c.insets.left;
        EXPECT_NEAR(l.y + l.h, 1080 - c.insets.bottom - 20 * s, 1e-3);
        EXPECT_EQ(backdrop->GetComponent<RectTransform>()->CanvasBounds(), (UiRect{0, 0, c.canvas.x, 1080}));
    }
    // A margin keeps the edges clear where the device reports nothing.
    ScreenOf(engine).safe = {};
    safe->GetComponent<SafeArea>()->margin = 16;
    ScreenOf(engine).canvas = {1920, 1080};
    ui->Layout();
    EXPECT_EQ(safe->GetComponent<RectTransform>()->CanvasBounds(), (UiRect{16, 16, 1888, 1048}));
}

// While a banner shows along the bottom, the safe areas keep that strip free: a bar pinned
// to the bottom rises above it, and a page laid out for 1920 x 1080 shrinks to fit above it.
// When the banner goes, both come back.
TEST_F(ScreenShapeLayout, ABannerStripIsKeptFreeWhileItShows) {
    GameObject* safe = Widget("Safe", canvas, {}, {}, false);
    safe->AddComponent<SafeArea>();
    GameObject* bar = Pinned(safe, {0.5f, 1});
    GameObject* page = Widget("Page", canvas, {}, {1920, 1080}, false);
    page->AddComponent<SafeArea>()->fit = true;
    GameObject* bottom = Pinned(page, {0.5f, 1});
    GameObject* adverts = engine.CreateObject("Adverts");
    adverts->AddComponent<Canvas>()->sortOrder = 1000;
    GameObject* banner = Widget("Banner", adverts, {}, {960, 120}, false);
    auto* b = banner->GetComponent<RectTransform>();
    b->anchorMin = b->anchorMax = b->pivot = {0.5f, 1};
    banner->AddComponent<BannerStrip>();
    struct Case {
        bool shown;
        float barBottom, pageScale;
    } cases[] = {{true, 1080 - 120 - 20, (1080 - 120) / 1080.0f}, {false, 1080 - 20, 1}};
    for (const Case& c : cases) {
        banner->SetActive(c.shown);
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
        EXPECT_NEAR(ScreenOf(engine).bannerHeight, c.shown ? 120 : 0, 1e-3);
        UiRect r = bar->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_NEAR(r.y + r.h, c.barBottom, 1e-2) << c.shown;
        EXPECT_NEAR(page->transform()->localScale().x, c.pageScale, 1e-4) << c.shown;
        UiRect p = bottom->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_LE(p.y + p.h, 1080 - (c.shown ? 120 : 0) + 1e-2) << c.shown;
        UiRect whole = page->GetComponent<RectTransform>()->CanvasBounds();
        EXPECT_NEAR(whole.center().x, 960, 1e-2);
        EXPECT_NEAR(whole.y, 0, 1e-2);
    }
}

}  // namespace
