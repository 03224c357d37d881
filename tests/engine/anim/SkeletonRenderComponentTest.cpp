/*
 * Draws characters through the engine with a software surface and then reads single pixels to see
 * whether they appear where they should. The fixture's Start must come first, since it creates the
 * surface and the camera that the pixel lookups use. Place then adds characters, a few frames are
 * run, and the picture is saved before the checks so that it is there to look at when they fail.
 * Most checks only ask whether a pixel is close to the background colour or clearly not.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"

// Characters drawn by the real renderer's software path, written as PNGs for a look:
//   build/tests/test_engine_anim --gtest_filter='RigScreen.*'  ->  /tmp/pk_rig_*.png

namespace pk {
namespace {

namespace fs = std::filesystem;

const ArtLibrary& CharacterArt() {
    static ArtLibrary art = [] {
        ArtLibrary lib;
        for (const auto& e : fs::directory_iterator(fs::path(PK_CONTENT_DIR) / "art"))
            if (e.path().extension() == ".json" && e.path().stem().string().rfind("char_", 0) == 0)
                lib.AddFile(e.path().string());
        // Sprites need pixels here because they are really drawn, so the library is rasterized
        // once all the files have been added.
        lib.Rasterize();
        return lib;
    }();
    return art;
}

// Must stay equal to the camera's backgroundColor in Start, or the checks for empty space compare
// with the wrong colour.
const Rgba8 kBackground{40, 60, 80, 255};

// Holds the engine and two plain pointers into it. Both pointers are null until Start has run.
struct RigScreen : ::testing::Test {
    Engine e{PK_CONTENT_DIR};
    SurfaceBackend* surface = nullptr;
    Camera* camera = nullptr;

    void Start(float orthographicSize) {
        auto backend = std::make_unique<SurfaceBackend>(1920, 1080);
        // The pointer is taken before the backend is moved into the render system, which then owns
        // it. It is for reading pixels only and must not be deleted.
        surface = backend.get();
        auto rs = std::make_unique<RenderSystem>(std::move(backend));
        rs->LoadArt(CharacterArt());
        e.AddSystem(std::move(rs));
        camera = e.CreateObject("Camera")->AddComponent<Camera>();
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = Color{40 / 255.0f, 60 / 255.0f, 80 / 255.0f, 1};
    }
    SkeletonAnimation* Place(const std::string& rig, const std::string& skin, Vec2 at) {
        GameObject* go = e.CreateObject(rig + skin);
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->rig = rig;
        s->skin = skin;
        s->animationName = "idle";
        return s;
    }
    // Reads the pixel under a world position, as left by the last frame. The fraction of the
    // screen position is cut off, and nothing here checks bounds, so the point should be inside
    // the view.
    Rgba8 At(Vec2 world) const {
        Vec2 p = camera->WorldToScreen(world);
        return surface->Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Allows a difference of 3 in each channel and ignores alpha: against the background, red 43
    // still counts as near and red 44 does not.
    static bool Near(Rgba8 a, Rgba8 b) {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    }
    void Save(const std::string& name) const {
        std::string path = ::testing::TempDir() + name;
        std::string error;
        EXPECT_TRUE(surface->SavePng(path, &error)) << error;
        std::printf("wrote %s\n", path.c_str());
    }
};

TEST_F(RigScreen, ThreeSkinsStandUprightOnTheirObjects) {
    // The view is 2 * 2.7 = 5.4 units high, and 1080 / 5.4 = 200.
    Start(2.7f);  // 200 pixels per unit, the characters' own resolution
    const char* skins[] = {"skin_00", "skin_05", "skin_12"};
    std::vector<SkeletonAnimation*> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(Place("player", skins[i], {-3.0f + 3.0f * i, 0}));
    shown[2]->flipX = true;  // mirrored quads must still be drawn
    // Place only fills in fields, so frames have to run before there is anything to read from the
    // surface.
    for (int i = 0; i < 5; ++i) e.Frame(1.0f / 60);
    Save("pk_rig_three_skins.png");

    std::vector<Rgba8> bodies;
    for (int i = 0; i < 3; ++i) {
        float x = -3.0f + 3.0f * i;
        SCOPED_TRACE(skins[i]);
        bodies.push_back(At({x, 0.1f}));
        EXPECT_FALSE(Near(bodies.back(), kBackground)) << "body centre";
        // Feet below the body (not flipped), nothing below the feet or far to the side.
        EXPECT_FALSE(Near(At({x - 0.3f, -0.7f}), kBackground)) << "left foot";
        EXPECT_TRUE(Near(At({x, -1.05f}), kBackground)) << "below the feet";
        EXPECT_TRUE(Near(At({x + 1.3f, 0}), kBackground)) << "beside the body";
        // The eyes are drawn over the body: a dark pupil just below each eye bone's origin
        // (the origin itself is the pupil's white highlight).
        const Skeleton& sk = *shown[static_cast<size_t>(i)]->skeleton();
        // The bone lies in rig space and RigToWorld brings it to the world, so the offset is added
        // before that call and is mirrored along with the flipped third character.
        const Affine& eyeBone = sk.BoneWorld(sk.Data().FindBone("eye_l"));
        Rgba8 pupil = At(shown[static_cast<size_t>(i)]->RigToWorld().Apply({eyeBone.tx + 0.01f, eyeBone.ty - 0.035f}));
        // The sum of the three channels can reach 765, so this asks for an average below 100,
        // which is dark.
        EXPECT_LT(pupil.r + pupil.g + pupil.b, 300) << "eye over the body";
    }
    EXPECT_FALSE(Near(bodies[0], bodies[1]));
    EXPECT_FALSE(Near(bodies[1], bodies[2]));
}

TEST_F(RigScreen, AllTwentyTwoCharactersInARow) {
    // The view is 17.6 units high and, at 16:9, about 31.3 wide. The row runs from -13.65 to
    // 13.65, so it fits with room at both ends.
    Start(8.8f);
    const float step = 1.3f;
    std::vector<Vec2> spots;
    for (int i = 0; i < 22; ++i) {
        // Subtracting 10.5, the middle of 0 to 21, centres the row on x = 0.
        Vec2 at{(static_cast<float>(i) - 10.5f) * step, 0};
        char skin[16];
        std::snprintf(skin, sizeof skin, "skin_%02d", i);
        // The first 19 are skins of the one player rig. Numbers 19 to 21 are rigs of their own,
        // player19 to player21.
        if (i < 19)
            Place("player", skin, at);
        else
            Place("player" + std::to_string(i), "", at);
        spots.push_back(at);
    }
    for (int i = 0; i < 5; ++i) e.Frame(1.0f / 60);
    Save("pk_rig_all_skins.png");
    for (int i = 0; i < 22; ++i) {
        EXPECT_FALSE(Near(At(spots[static_cast<size_t>(i)] + Vec2{0, 0.1f}), kBackground)) << "character " << i;
        EXPECT_TRUE(Near(At(spots[static_cast<size_t>(i)] + Vec2{0, -1.1f}), kBackground)) << "character " << i;
    }
}

}  // namespace
}  // namespace pk
