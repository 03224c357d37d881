#include <gtest/gtest.h>

#include <memory>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace pk;

namespace {
struct VisibilityProbe : Component {
    int shown = 0;
    void OnBecameVisible() override { ++shown; }
};

std::shared_ptr<SpriteAtlas> OneBox() {
    static std::vector<uint8_t> pixels(100 * 100 * 4, 255);
    SpriteImageView box;
    box.name = "test/box";
    box.width = box.height = 100;
    box.rgba = pixels.data();
    return SpriteAtlas::Pack({box});
}

// A headless render system, optionally a camera at cameraX, and a box at the origin.
struct World {
    Engine engine{PK_TEST_DATA_DIR};
    Camera* camera = nullptr;
    GameObject* box = engine.CreateObject("Box");
    SpriteRenderer* sprite = box->AddComponent<SpriteRenderer>();
    VisibilityProbe* probe = box->AddComponent<VisibilityProbe>();

    explicit World(bool withCamera, float cameraX = 0) {
        auto rs = std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>());
        rs->SetAtlas(OneBox());
        engine.AddSystem(std::move(rs));
        sprite->SetSprite("test/box");
        if (!withCamera) return;
        GameObject* c = engine.CreateObject("Camera");
        c->transform()->SetPosition({cameraX, 0});
        camera = c->AddComponent<Camera>();
    }
};
}  // namespace

// A world draws through its own camera, not the current engine's, and another world's
// camera never shows its renderers.
TEST(TwoWorlds, EachWorldSeesThroughItsOwnCamera) {
    World first(true);
    World second(false);     // the current engine, with no camera at all
    World third(true, 100);  // a camera far from its box
    EXPECT_EQ(Camera::main(first.engine), first.camera);
    EXPECT_EQ(Camera::main(second.engine), nullptr);
    EXPECT_EQ(Camera::main(), third.camera);
    for (World* w : {&first, &second, &third}) w->engine.Frame(1.0f / 60);
    EXPECT_EQ(first.probe->shown, 1);
    EXPECT_EQ(second.probe->shown, 0);
    EXPECT_EQ(third.probe->shown, 0);
}

// Renderers and cameras are listed in their own world: one joining or an engine going away
// leaves the other world's lists and their count of changes as they were.
TEST(TwoWorlds, RendererAndCameraListsAreEachWorlds) {
    World kept(true);
    const std::vector<Renderer*> renderers = Renderer::All(kept.engine);
    const uint64_t generation = Renderer::ListGeneration(kept.engine);
    ASSERT_EQ(renderers, std::vector<Renderer*>{kept.sprite});
    {
        World gone(true);
        gone.box->AddComponent<SpriteRenderer>();
        EXPECT_EQ(Renderer::All(gone.engine).size(), 2u);
        EXPECT_EQ(Renderer::All(kept.engine), renderers);
        EXPECT_EQ(Renderer::ListGeneration(kept.engine), generation);
        EXPECT_EQ(Camera::enabledCameras(kept.engine), std::vector<Camera*>{kept.camera});
    }
    EXPECT_EQ(Renderer::All(kept.engine), renderers);
    EXPECT_EQ(Renderer::ListGeneration(kept.engine), generation);
    EXPECT_EQ(Camera::enabledCameras(kept.engine), std::vector<Camera*>{kept.camera});
    kept.engine.Frame(1.0f / 60);
    EXPECT_EQ(kept.probe->shown, 1);
}
