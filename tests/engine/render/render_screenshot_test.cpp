#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"

using namespace pk;

namespace {
const std::string kData = std::string(PK_TEST_DATA_DIR) + "/render";

// The fixture scene, one frame in, drawn by the given backend.
struct FixtureScene : ::testing::Test {
    Engine e{kData};
    // Not owned: the engine holds the system once Start() has moved it there.
    RenderSystem* render = nullptr;
    void Start(std::unique_ptr<RenderBackend> backend) {
        auto rs = std::make_unique<RenderSystem>(std::move(backend));
        render = rs.get();
        e.AddSystem(std::move(rs));
        render->LoadArt(ArtLibrary::LoadFolder(kData + "/art"));
        std::string error;
        ASSERT_TRUE(e.scenes().LoadNow(kData + "/scenes/Fixture.json", &error)) << error;
        e.Frame(1.0f / 60);
    }
};

// Alpha is not compared. The tolerance of 2 absorbs rounding in blends, where half of 255 may come
// out as 127 or 128.
void ExpectNear(Rgba8 got, Rgba8 want, const char* what) {
    auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        << what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want " << int(want.r) << ","
        << int(want.g) << "," << int(want.b);
}
}  // namespace

TEST_F(FixtureScene, SpritesLandWhereTheCameraPutsThemInSortedOrderWithAlpha) {
    auto backend = std::make_unique<SurfaceBackend>(1920, 1080);
    // Taken before the move, since the unique_ptr is empty afterwards.
    SurfaceBackend* surface = backend.get();
    Start(std::move(backend));
    // 100 pixels per unit, world origin at the canvas centre (960, 540).
    const Rgba8 background{0x20, 0x30, 0x40, 255};
    ExpectNear(surface->Pixel(200, 200), background, "background");
    ExpectNear(surface->Pixel(885, 540), {0, 255, 0, 255}, "green left of red");
    // Green has the higher order but a lower layer, so red covers it.
    ExpectNear(surface->Pixel(935, 540), {255, 0, 0, 255}, "red over green");
    ExpectNear(surface->Pixel(985, 540), {128, 0, 128, 255}, "half-transparent blue over red");
    // Half the background plus half of pure blue: 32 / 2 = 16, 48 / 2 = 24, 64 / 2 + 128 = 160.
    ExpectNear(surface->Pixel(1035, 540), {16, 24, 160, 255}, "half-transparent blue over background");
    // A layer given by number, flipped and scaled: two units wide at (-3, 2).
    ExpectNear(surface->Pixel(570, 290), {255, 0, 0, 255}, "scaled sprite, left end");
    ExpectNear(surface->Pixel(750, 290), {255, 0, 0, 255}, "scaled sprite, right end");
    // The sprite is centred on canvas x 660 and 200 pixels wide, so it spans 560 to 760 and this
    // point lies 10 pixels outside.
    ExpectNear(surface->Pixel(550, 290), background, "left of the scaled sprite");
    // One atlas page: the whole world is one draw call.
    EXPECT_EQ(render->stats().worldItems, 4);
    EXPECT_EQ(render->stats().drawCalls, 1);
    EXPECT_EQ(render->stats().textureSwitches, 1);
}

// A camera shake turns the whole view; backdrops reach past its edges. SDL's own software
// triangles crashed on such a frame, so screenshots are composited like a software window.
TEST_F(FixtureScene, AScreenshotOfATurnedViewWithSpritesPastItsEdgesIsDrawn) {
    auto backend = std::make_unique<SurfaceBackend>(1920, 1080);
    SurfaceBackend* surface = backend.get();
    Start(std::move(backend));
    e.Find("Red")->transform()->SetLocalScale({24, 14});
    e.Find("Main Camera")->GetComponent<Camera>()->shakeRotation = 1.5f;
    e.Frame(1.0f / 60);
    // Red far past every edge, under the half-transparent blue at the centre.
    ExpectNear(surface->Pixel(40, 40), {255, 0, 0, 255}, "top-left corner");
    ExpectNear(surface->Pixel(1880, 1040), {255, 0, 0, 255}, "bottom-right corner");
    ExpectNear(surface->Pixel(985, 540), {128, 0, 128, 255}, "blue over red");
}

TEST_F(FixtureScene, HeadlessScreenshotWritesThePngOfTheDrawnFrameWithoutVideo) {
    Start(std::make_unique<HeadlessBackend>());
    std::string path = ::testing::TempDir() + "/render_fixture.png";
    // A picture left by an earlier run must not satisfy the checks below.
    std::remove(path.c_str());
    bool reported = false;
    render->CaptureScreenshot(path, [&](bool ok, const std::string& error) {
        reported = true;
        EXPECT_TRUE(ok) << error;
    });
    // The capture has to be finished and reported by the end of this frame; the callback writes to
    // a local, so it must not run after the test.
    e.Frame(1.0f / 60);
    ASSERT_TRUE(reported);
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory as r, g, b, a on any platform, which the lambda below
    // relies on.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(png->w, 1920);
    ASSERT_EQ(png->h, 1080);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them beyond w * 4.
        const uint8_t* p = static_cast<const uint8_t*>(png->pixels) + y * png->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    ExpectNear(at(935, 540), {255, 0, 0, 255}, "png red");
    ExpectNear(at(985, 540), {128, 0, 128, 255}, "png blend");
    SDL_FreeSurface(png);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a headless screenshot started SDL video";

    std::string error;
    // A folder that does not exist must give false and an error naming the path.
    EXPECT_FALSE(render->SaveScreenshot(::testing::TempDir() + "/no/such/dir/x.png", &error));
    EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;
}
