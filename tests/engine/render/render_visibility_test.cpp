/*
 * Runs the engine without a window to check what a camera sees. One test moves a camera past a
 * sprite one frame at a time and compares a probe component's running counts of visible and
 * invisible callbacks. The other checks the arithmetic between world units and canvas pixels in
 * both directions. Visibility is read only after a frame has run, while the coordinate helpers
 * answer at once.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace pk;

namespace {
struct VisibilityProbe : Component {
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

std::shared_ptr<SpriteAtlas> OneBox() {
    // Static, so the pointer given to the image view stays valid after this function returns.
    static std::vector<uint8_t> pixels(100 * 100 * 4, 255);
    SpriteImageView box;
    box.name = "test/box";
    box.width = box.height = 100;
    box.rgba = pixels.data();
    return SpriteAtlas::Pack({box});
}
}  // namespace

TEST(Visibility, RenderersReportEnteringAndLeavingTheCameraViewHeadless) {
    Engine e{PK_TEST_DATA_DIR};
    auto rs = std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>());
    rs->SetAtlas(OneBox());
    e.AddSystem(std::move(rs));
    GameObject* camObj = e.CreateObject("Camera");
    camObj->AddComponent<Camera>();
    GameObject* box = e.CreateObject("Box");
    box->AddComponent<SpriteRenderer>()->SetSprite("test/box");
    auto* probe = box->AddComponent<VisibilityProbe>();

    // The view is 9.6 units either side of the camera; the box reaches 0.5 past its centre.
    struct Step {
        float cameraX;
        // Running totals since the start, not the change made by this step.
        int shown, hidden;
    } steps[] = {{0, 1, 0}, {10.0f, 1, 0}, {10.2f, 1, 1}, {30, 1, 1}, {-10.0f, 2, 1}, {0, 2, 1}};
    // The edges meet at 9.6 + 0.5 = 10.1 units, so the box is still seen from 10.0 and is gone at
    // 10.2. Moving on to 30 reports nothing new, because only a change of state calls back.
    for (const Step& s : steps) {
        camObj->transform()->SetPosition({s.cameraX, 0});
        e.Frame(1.0f / 60);
        EXPECT_EQ(probe->shown, s.shown) << "camera at " << s.cameraX;
        EXPECT_EQ(probe->hidden, s.hidden) << "camera at " << s.cameraX;
    }
    // Switching the object off hides it; switching it back on in view shows it again.
    box->SetActive(false);
    e.Frame(1.0f / 60);
    EXPECT_EQ(probe->hidden, 2);
    box->SetActive(true);
    e.Frame(1.0f / 60);
    EXPECT_EQ(probe->shown, 3);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "headless rendering started SDL video";
}

TEST(Visibility, CameraMapsWorldToCanvasAndBack) {
    Engine e{PK_TEST_DATA_DIR};
    GameObject* camObj = e.CreateObject("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform()->SetPosition({2, 1});
    EXPECT_EQ(Camera::main(), cam);
    // The point is one unit right of and above the camera. At 100 pixels a unit, with y growing
    // downwards from the centre (960, 540), that gives 960 + 100 and 540 - 100.
    Vec2 s = cam->WorldToScreen({3, 2});
    EXPECT_NEAR(s.x, 1060, 1e-3f);
    EXPECT_NEAR(s.y, 440, 1e-3f);
    Vec2 w = cam->ScreenToWorld({0, 1080});
    EXPECT_NEAR(w.x, 2 - 9.6f, 1e-4f);
    EXPECT_NEAR(w.y, 1 - 5.4f, 1e-4f);
    // Shake moves what is drawn, not the helpers the game aims with.
    cam->shakeOffset = {1, 0};
    EXPECT_NEAR(cam->WorldToScreen({3, 2}).x, 1060, 1e-3f);
    // The shake draws as if the camera stood at x = 3, so the point at x = 3 lands on the canvas
    // centre.
    EXPECT_NEAR(cam->WorldToCanvas(true).Apply({3, 2}).x, 960, 1e-3f);
    camObj->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
