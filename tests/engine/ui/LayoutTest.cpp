/*
 * Checks how widget rectangles are worked out and what the UI sends to the draw list. The tests
 * set anchors, pivots, scale or rotation, call Layout and compare the bounds in canvas pixels; two
 * also use Raycast to see what lies at a point. The last one submits a small tree and reads back
 * the order, colours and clip rectangles of its items.
 */
#include "UiTestSupport.hpp"
#include "engine/ui/RectMask.hpp"

using namespace pk;

namespace {

struct LayoutFixture : ::testing::Test, test::UiWorld {};

TEST_F(LayoutFixture, AnchoredRectanglesInTheirParent) {
    // The parent: 400 x 200 at (100, 50) on the canvas.
    GameObject* parent = Widget("Parent", canvas, {100, 50}, {400, 200}, false);
    // The anchors are fractions of the parent's rectangle, size is added to the span between them,
    // and the pivot is the point of the widget placed at the anchor plus position. Bottom-right
    // row: the anchor is (500, 250) and the pivot the widget's own corner, so it starts at (450,
    // 230). Half-width strip: the anchors span half of 400, size adds 0, and the left edge is 100
    // + 100 + 5 = 205.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expect;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20}, {100, 50, 50, 20}},                       // pinned top-left
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}, {450, 230, 50, 20}},                      // pinned bottom-right
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {40, 40}, {290, 125, 40, 40}},  // centred, nudged
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},                 // stretched to fill
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},             // stretched with inset
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},                   // a bar along the bottom
        {{0.25f, 0}, {0.75f, 0}, {0, 0}, {5, 5}, {0, 10}, {205, 55, 200, 10}},               // half-width strip
    };
    for (const Case& c : cases) {
        GameObject* go = Widget("Child", parent, {}, {}, false);
        auto* r = go->GetComponent<RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->size = c.size;
        ui->Layout();
        UiRect got = r->CanvasBounds();
        EXPECT_NEAR(got.x, c.expect.x, 1e-3) << ::testing::PrintToString(c.anchorMin);
        EXPECT_NEAR(got.y, c.expect.y, 1e-3);
        EXPECT_NEAR(got.w, c.expect.w, 1e-3);
        EXPECT_NEAR(got.h, c.expect.h, 1e-3);
        // Each case adds its own child; the finished one is switched off before the next is laid
        // out.
        go->SetActive(false);
    }
}

TEST_F(LayoutFixture, ScaleRotationAndASmallerReferenceCanvas) {
    canvas->GetComponent<Canvas>()->referenceSize = {960, 540};  // drawn at twice the size
    GameObject* box = Widget("Box", canvas, {100, 100}, {100, 50}, false);
    auto* r = box->GetComponent<RectTransform>();
    // The position (100, 100) now names the box's centre, so it spans (50, 75) to (150, 125) in
    // reference units, which doubles to (100, 150) with size 200 x 100.
    r->pivot = {0.5f, 0.5f};
    ui->Layout();
    EXPECT_EQ(r->CanvasBounds(), (UiRect{100, 150, 200, 100}));
    // The Transform reads canvas pixels: the pivot.
    EXPECT_EQ(box->transform()->position(), Vec2(200, 200));
    // A quarter turn about the centre swaps the sides of the bounds: 200 x 100 becomes 100 x 200.
    box->transform()->SetLocalRotation(90);
    ui->Layout();
    UiRect turned = r->CanvasBounds();
    EXPECT_NEAR(turned.w, 100, 1e-3);
    EXPECT_NEAR(turned.h, 200, 1e-3);
    EXPECT_EQ(ui->Raycast({200, 120}), nullptr);  // no graphic on it
}

TEST_F(LayoutFixture, MovingTheTransformMovesTheWidget) {
    GameObject* box = Widget("Box", canvas, {100, 100}, {100, 50});
    auto* r = box->GetComponent<RectTransform>();
    ui->Layout();
    box->transform()->Translate({30, -10});  // as a tween or game code would
    // Layout has to take the Transform's change over into anchoredPosition, (100 + 30, 100 - 10),
    // and not put the widget back.
    ui->Layout();
    EXPECT_EQ(r->anchoredPosition, Vec2(130, 90));
    EXPECT_EQ(r->CanvasBounds(), (UiRect{130, 90, 100, 50}));
    // y 95 is above the old top edge at 100 but inside the moved box, so the hit test must use the
    // new place.
    EXPECT_EQ(ui->Raycast({135, 95}), box);
    EXPECT_EQ(ui->Raycast({105, 95}), nullptr);
}

TEST_F(LayoutFixture, DrawnInTreeOrderWithGroupAlphaAndClipping) {
    DrawList list;
    GameObject* panel = Widget("Panel", canvas, {0, 0}, {800, 600});
    panel->GetComponent<Image>()->sprite = "ui/panel";
    panel->GetComponent<Image>()->imageType = Image::Type::Sliced;
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Reaches to (900, 700), past the panel's 800 x 600, so that the mask has something to cut.
    GameObject* icon = Widget("Icon", panel, {700, 500}, {200, 200});
    icon->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    panel->AddComponent<RectMask>();
    GameObject* hidden = Widget("Hidden", panel, {0, 0}, {10, 10});
    hidden->SetActive(false);
    ui->Submit(list);
    // Panel and icon; the inactive child adds no item.
    ASSERT_EQ(list.ui.size(), 2u);
    const DrawItem& back = list.ui[0];
    EXPECT_EQ(back.sprite, "ui/panel");
    EXPECT_TRUE(back.sliced);
    EXPECT_EQ(back.size, Vec2(800, 600));
    EXPECT_EQ(back.transform.Apply({0, 0}), Vec2(400, 300));  // centred on the rectangle
    EXPECT_FLOAT_EQ(back.color.a, 0.5f);
    const DrawItem& red = list.ui[1];
    // The icon's own 0.8 times the 0.5 of the group on its parent.
    EXPECT_FLOAT_EQ(red.color.a, 0.4f);
    // The icon keeps its full geometry, centred at (800, 600); the clip rectangle carried by the
    // item does the cutting.
    EXPECT_EQ(red.transform.Apply({0, 0}), Vec2(800, 600));
    EXPECT_EQ((UiRect{red.clipX, red.clipY, red.clipW, red.clipH}), (UiRect{0, 0, 800, 600}));
    EXPECT_GT(red.seq, back.seq);
}

}  // namespace
