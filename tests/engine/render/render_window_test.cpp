#include "BuildPaths.hpp"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlWindowBackend.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"

using namespace pk;

namespace {
const std::string kData = std::string(PK_TEST_DATA_DIR) + "/render";

Rgba8 ReadPixel(SDL_Renderer* r, int x, int y) {
    SDL_Rect one{x, y, 1, 1};
    uint8_t p[4] = {};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// SDL's dummy video driver gives a real window object with a software renderer, so the window
// backend's letterboxing runs here without a display.
TEST(Window, TheCanvasIsLetterboxedIntoTheWindowAsItsSizeChanges) {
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
        Vec2 bar;  // a window pixel in a black bar
    } cases[] = {{1600, 700, {100, 350}}, {1024, 768, {512, 40}}};
    for (const Case& c : cases) {
        SDL_SetWindowSize(win->window(), c.w, c.h);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) render->HandleEvent(ev);
        e.Frame(1.0f / 60);
        // The red box's inside, canvas (935, 540), wherever the letterbox puts it.
        Vec2 red = CanvasToWindow({935, 540}, c.w, c.h);
        Rgba8 p = ReadPixel(win->renderer(), static_cast<int>(red.x), static_cast<int>(red.y));
        EXPECT_TRUE(p.r > 250 && p.g < 5 && p.b < 5) << c.w << "x" << c.h << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
        Rgba8 bar = ReadPixel(win->renderer(), static_cast<int>(c.bar.x), static_cast<int>(c.bar.y));
        EXPECT_EQ(bar, (Rgba8{0, 0, 0, 255})) << c.w << "x" << c.h;
        CanvasPoint centre = render->WindowToCanvas(c.w / 2.0f, c.h / 2.0f);
        EXPECT_TRUE(centre.inCanvas);
        EXPECT_NEAR(centre.pos.x, 960, 1);
        EXPECT_FALSE(render->WindowToCanvas(c.bar.x, c.bar.y).inCanvas);
        render->Present();
    }
    EXPECT_EQ(render->stats().drawCalls, 1);
}
