// A rig on a canvas must look exactly like the same rig in the world at 100 pixels a unit:
// same place, same way up, same draw order. Both are drawn by the software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/UISystem.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Built on the first call and shared by later fixtures, so the art files are read and rasterised
// once per process. The lambda adds the files first and rasterises once at the end, before the
// library becomes reachable as const.
const ArtLibrary& CharacterArt() {
    static ArtLibrary art = [] {
        ArtLibrary lib;
        // A file counts when its extension is .json and its stem starts with char_; rfind with
        // position 0 tests just the start of the name. A missing art folder makes the iterator
        // throw.
        for (const auto& e : fs::directory_iterator(fs::path(PK_CONTENT_DIR) / "art"))
            if (e.path().extension() == ".json" && e.path().stem().string().rfind("char_", 0) == 0)
                lib.AddFile(e.path().string());
        lib.Rasterize();
        return lib;
    }();
    return art;
}

// Renders UI and world through one software backend, so two images of the same scene setup can be
// compared sample by sample. The surface pointer does not own the backend: ownership passes to the
// render system and with it to the engine, so it is usable only while the engine lives.
struct SkeletonGraphicScreen : ::testing::Test {
    Engine e{PK_CONTENT_DIR};
    SurfaceBackend* surface = nullptr;

    void SetUp() override {
        auto backend = std::make_unique<SurfaceBackend>(1920, 1080);
        // Taken before the move below, since the unique_ptr is empty afterwards.
        surface = backend.get();
        auto rs = std::make_unique<RenderSystem>(std::move(backend));
        rs->LoadArt(CharacterArt());
        RenderSystem* render = rs.get();
        e.AddSystem(std::make_unique<Input>());
        auto ui = std::make_unique<UISystem>(e);
        UISystem* uiSys = ui.get();
        e.AddSystem(std::move(ui));
        e.AddSystem(std::move(rs));
        // Without this source the canvas widgets would never reach the renderer. The lambda keeps
        // a plain pointer, which holds because the engine owns both systems.
        render->AddDrawSource([uiSys](DrawList& l) { uiSys->Submit(l); });
        // 1080 pixels over 10.8 units: the world at 100 pixels a unit, origin at the centre.
        auto* camera = e.CreateObject("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 5.4f;
        camera->backgroundColor = Color{0.15f, 0.2f, 0.3f, 1};
    }
    // Steps three frames, then samples every second pixel in both directions: 960 by 540, or
    // 518,400 samples. They are stored row by row, so the same index means the same screen
    // position in any two results.
    std::vector<Rgba8> Frame() {
        for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60);
        std::vector<Rgba8> px;
        for (int y = 0; y < 1080; y += 2)
            for (int x = 0; x < 1920; x += 2) px.push_back(surface->Pixel(x, y));
        return px;
    }
};

TEST_F(SkeletonGraphicScreen, MatchesTheWorldRigPixelForPixel) {
    // The world rig 1.5 units right and 1 up of the centre, turned 20 degrees, a little
    // bigger, mid-animation; the canvas rig on the matching pixel with the same pose.
    GameObject* world = e.CreateObject("World");
    world->transform()->SetPosition({1.5f, 1});
    world->transform()->SetRotation(20);
    auto* wa = world->AddComponent<SkeletonAnimation>();
    wa->rig = "player";
    wa->skin = "skin_05";
    wa->animationName = "wow";
    wa->scale = 1.6f;
    wa->timeScale = 0;
    std::vector<Rgba8> expected = Frame();
    // The world rig has to go before the canvas rig is drawn, or both would show in the second
    // image and hide a misplaced widget.
    e.Destroy(world);

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* widget = e.CreateObject("Rig", canvas->transform());
    auto* rt = widget->AddComponent<RectTransform>();
    // At 100 pixels a unit, 1.5 units right becomes x = 150 and 1 unit up becomes y = -100,
    // measured from the canvas centre.
    rt->SetFixed({0.5f, 0.5f}, {300, 300}, {150, -100});  // canvas y grows downwards
    widget->transform()->SetLocalRotation(-20);           // canvas angles turn the other way, y being down
    auto* sg = widget->AddComponent<SkeletonGraphic>();
    sg->rig = "player";
    sg->skin = "skin_05";
    sg->animationName = "wow";
    sg->scale = 1.6f;
    sg->timeScale = 0;
    std::vector<Rgba8> shown = Frame();

    ASSERT_EQ(expected.size(), shown.size());
    size_t painted = 0, differ = 0;
    // The top-left sample stands for the background, so the rig must not reach that corner.
    Rgba8 bg = expected.front();
    for (size_t i = 0; i < shown.size(); ++i) {
        bool a = expected[i].r != bg.r || expected[i].g != bg.g || expected[i].b != bg.b;
        painted += a;
        // Adds one when the three channel differences sum to more than 24: 8 + 8 + 8 still passes,
        // 9 + 8 + 8 counts. Stray pixels outside the expected rig count too, since every sample is
        // compared.
        differ += std::abs(expected[i].r - shown[i].r) + std::abs(expected[i].g - shown[i].g) +
                      std::abs(expected[i].b - shown[i].b) >
                  24;
    }
    ASSERT_GT(painted, 5000u) << "the rig is on screen";
    // Integer division sets a limit of two percent: with 10,000 painted samples, up to 199 may
    // differ.
    EXPECT_LT(differ, painted / 50) << differ << " of " << painted << " rig pixels differ";
}

TEST_F(SkeletonGraphicScreen, HiddenGroupsAndAMissingRigDrawNothing) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* widget = e.CreateObject("Rig", canvas->transform());
    widget->AddComponent<RectTransform>();
    auto* sg = widget->AddComponent<SkeletonGraphic>();
    sg->rig = "no_such_rig";
    // Doubles as the reference for the last check, where a transparent rig must give exactly this
    // image again.
    std::vector<Rgba8> empty = Frame();
    EXPECT_FALSE(sg->loaded());
    EXPECT_FALSE(sg->SetSkin("skin_01"));
    Rgba8 bg = empty.front();
    for (const Rgba8& p : empty) ASSERT_TRUE(p.r == bg.r && p.g == bg.g && p.b == bg.b);

    EXPECT_TRUE(sg->SetRig("player"));
    EXPECT_TRUE(sg->SetSkin("skin_01"));
    sg->SetAnimation(0, "idle", true);
    EXPECT_EQ(sg->CurrentAnimation(), "idle");
    std::vector<Rgba8> drawn = Frame();
    EXPECT_NE(drawn, empty);
    sg->color = Color{1, 1, 1, 0};
    EXPECT_EQ(Frame(), empty) << "a transparent widget draws nothing";
}

}  // namespace
}  // namespace pk
