#include "LevelFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenShape.hpp"
#include "game/level/CameraController.hpp"

using namespace pk;

namespace {

using CameraBounds = test::LevelFixture;

// The level's bounds were made for a 16:9 view. On every screen shape the view's left and right
// edges stop where a 16:9 view's would: a wider view's centre stops sooner, a narrower one's
// later, and a view wider than the bounds sits in their middle. Heights do not change.
TEST_F(CameraBounds, TheViewsEdgesStopWhereA16By9ViewsWouldOnEveryShape) {
    GameObject* go = engine->CreateObject("Camera");
    auto* cam = go->AddComponent<Camera>();
    auto* follow = go->AddComponent<CameraController>();
    follow->minCamPos = {0, 0};
    follow->maxCamPos = {50, 0};
    follow->smoothTimeX = follow->smoothTimeY = 0.0001f;
    GameObject* target = engine->CreateObject("Target");
    follow->player = Ref<GameObject>(target);
    struct Case {
        float canvasWidth;
        Vec2 narrowBounds;  // where the centre rests with bounds 0..4 pushed either way
    } cases[] = {{1440, {-2.4f, 6.4f}}, {1920, {0, 4}}, {2340, {2, 2}}, {2520, {2, 2}}};
    for (const Case& c : cases) {
        ScreenOf(*engine).canvas = {c.canvasWidth, 1080};
        const float half = cam->halfWidth();
        EXPECT_NEAR(half, 5.4f * c.canvasWidth / 1080, 1e-4);
        for (float push : {-100.0f, 100.0f}) {
            follow->maxCamPos.x = 50;
            target->transform()->SetPosition({push, 0});
            Frames(3);
            float edge = push < 0 ? cam->center().x - half : cam->center().x + half;
            EXPECT_NEAR(edge, push < 0 ? -9.6f : 59.6f, 1e-3) << c.canvasWidth;
            EXPECT_NEAR(cam->ViewBounds(false).max.y - cam->ViewBounds(false).min.y, 10.8f, 1e-3);
            follow->maxCamPos.x = 4;
            Frames(3);
            EXPECT_NEAR(cam->center().x, push < 0 ? c.narrowBounds.x : c.narrowBounds.y, 1e-3) << c.canvasWidth;
        }
    }
}

}  // namespace
