/*
 * Checks the mapping between window pixels and a 1920 x 1080 canvas scaled to fit the window with
 * its aspect kept. Table points go through WindowToCanvas and back through CanvasToWindow, and
 * ComputeLetterbox is checked separately for the size and place of the drawn area.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.hpp"

using namespace pk;

TEST(Letterbox, WindowPixelsMapToTheCanvasKeepingItsAspect) {
    struct Case {
        int w, h;
        float x, y;
        bool inside;
        Vec2 canvas;
    } cases[] = {
        {1920, 1080, 0, 0, true, {0, 0}},
        {1920, 1080, 960, 540, true, {960, 540}},
        {1280, 720, 640, 360, true, {960, 540}},
        {1280, 720, 1279, 719, true, {1918.5f, 1078.5f}},
        // 2560 x 1080: the canvas is 1920 wide, bars of 320 on each side.
        {2560, 1080, 320, 0, true, {0, 0}},
        {2560, 1080, 1280, 540, true, {960, 540}},
        {2560, 1080, 100, 540, false, {-220, 540}},
        {2560, 1080, 2300, 540, false, {1980, 540}},
        // 1024 x 768: canvas 1024 x 576, bars of 96 above and below.
        {1024, 768, 512, 96, true, {960, 0}},
        {1024, 768, 512, 384, true, {960, 540}},
        {1024, 768, 512, 40, false, {960, -105}},
        {1024, 768, 512, 700, false, {960, 1132.5f}},
    };
    for (const Case& c : cases) {
        // At 1024 x 768 the scale is 576 / 1080, so y 40 gives (40 - 96) / 0.5333 = -105: points
        // in the bars are flagged as outside but not clamped.
        CanvasPoint p = WindowToCanvas(c.x, c.y, c.w, c.h);
        EXPECT_EQ(p.inCanvas, c.inside) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_NEAR(p.pos.x, c.canvas.x, 0.01f) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_NEAR(p.pos.y, c.canvas.y, 0.01f) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        // The way back works for points in the bars too, because their positions keep the full
        // offset.
        Vec2 back = CanvasToWindow(p.pos, c.w, c.h);
        EXPECT_NEAR(back.x, c.x, 0.01f);
        EXPECT_NEAR(back.y, c.y, 0.01f);
    }
}

TEST(Letterbox, BarsAreCentredAndAWindowWithoutAreaMapsNothing) {
    LetterboxRect wide = ComputeLetterbox(2560, 1080);
    EXPECT_EQ(wide.x, 320);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.w, 1920);
    EXPECT_EQ(wide.h, 1080);
    LetterboxRect tall = ComputeLetterbox(1024, 768);
    EXPECT_EQ(tall.x, 0);
    EXPECT_EQ(tall.y, 96);
    EXPECT_EQ(tall.w, 1024);
    EXPECT_EQ(tall.h, 576);
    // One side of zero is enough to leave no canvas to hit.
    EXPECT_FALSE(WindowToCanvas(10, 10, 0, 0).inCanvas);
    EXPECT_FALSE(WindowToCanvas(10, 10, 800, 0).inCanvas);
}
