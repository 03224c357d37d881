#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlWindowBackend.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"

using namespace pk;

namespace {
const std::string kData = std::string(PK_TEST_DATA_DIR) + "/render";

// RGBA32 puts the bytes in r, g, b, a order on any endianness. The buffer starts zeroed, so if
// nothing is read alpha stays 0 and the result differs from an opaque black bar.
Rgba8 ReadPixel(SDL_Renderer* r, int x, int y) {
    SDL_Rect one{x, y, 1, 1};
    uint8_t p[4] = {};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// SDL's dummy video driver gives a real window object with a software renderer, so the window
// backend's drawing runs here without a display. A window of any shape from 4:3 to 21:9 is
// filled by a canvas of its shape; only shapes beyond those get bars.
TEST(Window, TheCanvasTakesTheWindowsShapeAndOnlyShapesBeyondTheRangeGetBars) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Engine e{kData};
    WindowSettings ws;
    ws.width = 1600;
    ws.height = 700;
    ws.vsync = false;
    auto backend = std::make_unique<SdlWindowBackend>(ws);
    SdlWindowBackend* win = backend.get();
    auto rs = std::make_unique<RenderSystem>(std::move(backend));
    RenderSystem* render = rs.get();
    e.AddSystem(std::move(rs));
    render->LoadArt(ArtLibrary::LoadFolder(kData + "/art"));
    std::string error;
    ASSERT_TRUE(e.scenes().LoadNow(kData + "/scenes/Fixture.json", &error)) << error;

    struct Case {
        int w, h;
        bool bars;
        Vec2 edge;  // a window pixel at the edge: in a bar, or showing the world
    } cases[] = {{1600, 700, false, {3, 350}},
                 {1024, 768, false, {512, 3}},
                 {3000, 1000, true, {100, 500}},
                 {1000, 1000, true, {500, 40}}};
    for (const Case& c : cases) {
        SDL_SetWindowSize(win->window(), c.w, c.h);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) render->HandleEvent(ev);
        e.Frame(1.0f / 60);
        Vec2 canvas = CanvasSizeFor(c.w, c.h);
        EXPECT_EQ(ScreenOf(e).canvas, canvas) << c.w << "x" << c.h;
        // The red box's inside, 25 canvas pixels left of the view's centre, wherever that lands.
        Vec2 red = CanvasToWindow({canvas.x * 0.5f - 25, 540}, c.w, c.h, canvas);
        Rgba8 p = ReadPixel(win->renderer(), static_cast<int>(red.x), static_cast<int>(red.y));
        EXPECT_TRUE(p.r > 250 && p.g < 5 && p.b < 5)
            << c.w << "x" << c.h << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
        Rgba8 edge = ReadPixel(win->renderer(), static_cast<int>(c.edge.x), static_cast<int>(c.edge.y));
        EXPECT_EQ(edge == (Rgba8{0, 0, 0, 255}), c.bars) << c.w << "x" << c.h;
        CanvasPoint centre = render->WindowToCanvas(c.w / 2.0f, c.h / 2.0f);
        EXPECT_TRUE(centre.inCanvas);
        EXPECT_NEAR(centre.pos.x, canvas.x * 0.5f, 1);
        EXPECT_EQ(render->WindowToCanvas(c.edge.x, c.edge.y).inCanvas, !c.bars);
        render->Present();
    }
    EXPECT_EQ(render->stats().drawCalls, 1);
}
