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

// Phones are 19.5:9 to 20:9, tablets 4:3; between 4:3 and 21:9 the canvas takes the screen's
// shape at 1080 high, so it fills the screen with no bar.
TEST(Letterbox, EveryShapeFrom4By3To21By9FillsTheScreen) {
    struct Case {
        int w, h;
        float canvasWidth;
    } cases[] = {{2048, 1536, 1440}, {1920, 1080, 1920}, {1280, 720, 1920},  {2340, 1080, 2340},
                 {2400, 1080, 2400}, {3200, 1440, 2400}, {2520, 1080, 2520}, {3440, 1440, 2520}};
    for (const Case& c : cases) {
        Vec2 canvas = CanvasSizeFor(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.x, c.canvasWidth) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas.y, 1080) << c.w << "x" << c.h;
        LetterboxRect r = ComputeLetterbox(c.w, c.h, canvas);
        // 3440 x 1440 is a little wider than 21:9: the only case here with (narrow) bars.
        const bool fills = c.w * 9 <= c.h * 21;
        if (fills) {
            EXPECT_EQ(r.x, 0) << c.w << "x" << c.h;
            EXPECT_EQ(r.w, c.w) << c.w << "x" << c.h;
        } else {
            EXPECT_GT(r.x, 0) << c.w << "x" << c.h;
        }
        EXPECT_EQ(r.y, 0) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.h) << c.w << "x" << c.h;
        CanvasPoint corner = WindowToCanvas(c.w - 1.0f, c.h - 1.0f, c.w, c.h, canvas);
        EXPECT_EQ(corner.inCanvas, fills) << c.w << "x" << c.h;
    }
    // Beyond the range the canvas stops at the nearest end and the rest is bars.
    EXPECT_EQ(CanvasSizeFor(1000, 1000), (Vec2{kMinCanvasWidth, 1080}));
    EXPECT_EQ(CanvasSizeFor(4000, 1000), (Vec2{kMaxCanvasWidth, 1080}));
}
