/*
 * Runs the SkeletonAnimation component inside a whole engine with a headless renderer and checks
 * playback, drawing, bounds, rig sharing, error reports and time scaling. A small rig in a
 * temporary content folder and plain sprites of known size let the expected numbers be worked out
 * by hand. Tests create a component, set its fields, run frames of 1/60 s and then read the last
 * rendered frame or the component itself. The folder and AnimCache are shared within one process,
 * so a test that changes a file uses a name of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/anim/AnimCache.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/skeleton/RigLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Body on a bone one unit up, a mouth 0.3 right of the head, and a hat only the "red" skin has.
constexpr const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}, {"name": "head", "parent": "body", "y": 0.5}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "mouth", "bone": "head", "attachment": "smile"},
            {"name": "hat", "bone": "head", "attachment": "hat"}],
  "skins": {
    "default": {"body": {"body": {"sprite": "ct/body"}}, "mouth": {"smile": {"sprite": "ct/smile", "x": 0.3}}},
    "red": {"body": {"body": {"sprite": "ct/body_red"}}, "hat": {"hat": {"sprite": "ct/hat", "y": 0.3}}}
  },
  "animations": {
    "a": {"duration": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": 10}]}}},
    "b": {"duration": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": 30}]},
                                   "body": {"translate": [{"time": 0, "x": 2}]}}},
    "hide": {"duration": 0.5, "slots": {"mouth": {"attachment": [{"time": 0, "name": null}]}}}
  },
  "mix": {"default": 0}
})";

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The content folder of this file's tests, written once per run.
const std::string& ContentDir() {
    static const std::string dir = [] {
        fs::path d = fs::path(::testing::TempDir()) / ("pk_skeleton_component_" + std::to_string(::getpid()));
        Write(d / "rigs/comp_test.json", kRig);
        // A second copy under its own name, because one test overwrites this file with broken text
        // while others still need comp_test.
        Write(d / "rigs/shared_rig.json", kRig);
        Write(d / "rigs/broken.json", R"({"bones": [{"name": "root", "parent": "hed"}]})");
        std::string objects;
        // Objects c0 to c3 stand at x = 0 to 3; the comma goes before all but the first, which
        // keeps the array valid JSON.
        for (int i = 0; i < 4; ++i)
            objects += std::string(i ? "," : "") + R"({"id": "c)" + std::to_string(i) + R"(", "position": [)" +
                       std::to_string(i) + R"(, 0], "components": [{"type": "SkeletonAnimation", "rig": "shared_rig",
                       "skin": "red", "animationName": "a", "sortingOrder": 4}]})";
        objects += R"(, {"id": "cam", "components": [{"type": "Camera"}]})";
        Write(d / "scenes/Crowd.json", R"({"name": "Crowd", "objects": [)" + objects + "]}");
        return d.string();
    }();
    // Per process, since ctest runs the tests side by side; removed when the run ends.
    static const struct Cleanup {
        // This object is built after `dir` and so destroyed before it, which leaves the path
        // usable here. The error_code overload reports a failed removal without throwing, since an
        // exception leaving a destructor would end the process.
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup;
    return dir;
}

// Solid sprites with known sizes: body 40x20 px, smile 10x10, hat 20x20, all pivoted at the centre.
std::shared_ptr<const SpriteAtlas> TestAtlas() {
    struct SpriteSize {
        const char* name;
        int w, h;
    };
    static const SpriteSize sizes[] = {
        {"ct/body", 40, 20}, {"ct/body_red", 40, 20}, {"ct/smile", 10, 10}, {"ct/hat", 20, 20}};
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<SpriteImageView> views;
    for (const SpriteSize& s : sizes) pixels.emplace_back(static_cast<size_t>(s.w * s.h * 4), uint8_t(255));
    // The views hold raw pointers into `pixels`, so that vector must live until Pack has run.
    for (size_t i = 0; i < std::size(sizes); ++i)
        views.push_back({sizes[i].name, sizes[i].w, sizes[i].h, {0.5f, 0.5f}, 0, 0, 0, 0, pixels[i].data()});
    return SpriteAtlas::Pack(views);
}

// Each test gets its own engine with a headless renderer, the small atlas and a camera. Animation
// time moves through Frames, so an expected time or angle can be worked out from a frame count.
struct SkeletonComponent : ::testing::Test {
    Engine e{ContentDir()};
    RenderSystem* render = nullptr;

    void SetUp() override {
        auto rs = std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>());
        // AddSystem takes ownership, so the raw pointer is fetched first and is good while `e`
        // lives.
        render = rs.get();
        e.AddSystem(std::move(rs));
        render->SetAtlas(TestAtlas());
        e.CreateObject("Camera")->AddComponent<Camera>();
    }
    // Sets the fields only, so a test can still change the rig, skin or animation before its first
    // frame.
    SkeletonAnimation* Make(const std::string& name, Vec2 at = {}) {
        GameObject* go = e.CreateObject(name);
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->rig = "comp_test";
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(1.0f / 60);
    }
    // The last frame's world items in drawing order.
    std::vector<const DrawItem*> Drawn() const {
        const RenderFrame& f = render->lastFrame();
        std::vector<const DrawItem*> out;
        // worldOrder holds indices into list.world. The pointers lead into the last frame, so call
        // this again after Frames.
        for (uint32_t i : f.worldOrder) out.push_back(&f.list.world[i]);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<const DrawItem*>& items) {
        std::vector<std::string> out;
        for (const DrawItem* d : items) out.push_back(SpriteNames::Name(d->spriteId));
        return out;
    }
    static float HeadRotation(SkeletonAnimation* s) {
        return s->skeleton()->Bone(s->skeleton()->Data().FindBone("head")).rotation;
    }
};

TEST_F(SkeletonComponent, PlaysCrossFadesAndReportsCompletionThroughEngineFrames) {
    SkeletonAnimation* s = Make("Hero");
    s->animationName = "a";
    std::vector<std::pair<std::string, int>> done;
    s->SetCompleteListener([&](const std::string& anim, int loops) { done.emplace_back(anim, loops); });
    Frames(1);
    EXPECT_EQ(s->CurrentAnimation(), "a");
    EXPECT_FLOAT_EQ(HeadRotation(s), 10);
    EXPECT_FLOAT_EQ(s->AnimationDuration("b"), 1);
    EXPECT_EQ(s->AnimationDuration("nope"), 0);

    s->CrossFade(0, "b", false, 0.5f);
    Frames(15);  // half-way through the mix
    // 0.25 s of a 0.5 s mix is half-way from 10 to 30 degrees, so about 20, and the wide limits
    // leave room for the shape of the blend. Body x likewise runs from 0 to 2.
    EXPECT_GT(HeadRotation(s), 15);
    EXPECT_LT(HeadRotation(s), 25);
    float bodyX = Drawn()[0]->transform.tx;
    EXPECT_GT(bodyX, 0.5f);
    EXPECT_LT(bodyX, 1.5f);
    // Now 35 frames, about 0.58 s, since the fade began: the mix is over, but "b" has yet to reach
    // its end at 1 s.
    Frames(20);
    EXPECT_FLOAT_EQ(HeadRotation(s), 30);
    EXPECT_NEAR(Drawn()[0]->transform.tx, 2, 1e-4);
    EXPECT_TRUE(done.empty());
    Frames(30);  // past the end of "b", which holds its last frame and reports once
    Frames(30);
    EXPECT_EQ(done, (std::vector<std::pair<std::string, int>>{{"b", 1}}));

    // Twice as fast: a loop of "a" every half second.
    done.clear();
    s->SetAnimation(0, "a", true, 2);
    // 61 frames at double speed are about 2.03 s of a 1 s loop, so two loops end; the extra frame
    // keeps rounding from holding back the second.
    Frames(61);
    EXPECT_EQ(done, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"a", 2}}));
}

TEST_F(SkeletonComponent, SubmitsOneItemPerVisibleAttachmentInDrawOrderWithItsSorting) {
    SkeletonAnimation* s = Make("Hero", {1, 0});
    s->sortingLayer = SortingLayer::Named("Player");
    s->sortingOrder = 7;
    SkeletonAnimation* other = Make("Other", {-2, 0});
    Frames(1);
    auto items = Drawn();
    // Body and mouth for each of the two; the default skin has no hat, so that slot adds nothing.
    ASSERT_EQ(items.size(), 4u);
    // The other skeleton sorts below (Default layer), the hero's two items keep slot order.
    EXPECT_EQ(Names({items[2], items[3]}), (std::vector<std::string>{"ct/body", "ct/smile"}));
    for (const DrawItem* d : {items[2], items[3]}) {
        EXPECT_EQ(d->sortLayer, SortingLayer::kPlayer);
        EXPECT_EQ(d->order, 7);
    }
    EXPECT_NEAR(items[3]->transform.tx, 1.3f, 1e-5);
    EXPECT_NEAR(items[3]->transform.ty, 1.5f, 1e-5);

    EXPECT_TRUE(s->SetSkin("red"));
    Frames(1);
    items = Drawn();
    // Two from the other skeleton and three here: "red" has its own body and hat, and the mouth
    // falls back to the default skin.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(Names({items[2], items[3], items[4]}), (std::vector<std::string>{"ct/body_red", "ct/smile", "ct/hat"}));
    EXPECT_NEAR(items[4]->transform.ty, 1.8f, 1e-5);
    EXPECT_FALSE(s->SetSkin("nope"));
    EXPECT_EQ(s->skin, "red");

    s->SetAnimation(0, "hide", false);
    Frames(1);
    // The null key at time 0 empties the mouth slot, while body and hat stay.
    EXPECT_EQ(Names(Drawn()), (std::vector<std::string>{"ct/body", "ct/smile", "ct/body_red", "ct/hat"}));

    s->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Names(Drawn()), (std::vector<std::string>{"ct/body", "ct/smile"}));
    other->color = Color{1, 1, 1, 0};
    Frames(1);
    // Items with zero alpha are left out of the frame, not submitted as invisible ones.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(SkeletonComponent, WorldBoundsCoverTheAttachmentQuadsThroughScaleFlipAndPosition) {
    // With scale 1 the smile sets the right and top edges, 0.3 + 0.05 and 1.5 + 0.05, and the body
    // sets the other two. The flip mirrors x about the object.
    struct Case {
        float scale;
        bool flipX;
        Vec2 at;
        Vec2 min, max;
    };
    // Body 0.4 x 0.2 around (0, 1); smile 0.1 x 0.1 around (0.3, 1.5).
    const Case cases[] = {
        {1, false, {0, 0}, {-0.2f, 0.9f}, {0.35f, 1.55f}},
        {1, true, {0, 0}, {-0.35f, 0.9f}, {0.2f, 1.55f}},
        {2, false, {3, -1}, {2.6f, 0.8f}, {3.7f, 2.1f}},
    };
    // In the last case scale is applied before position: 3 + 2 * -0.2 = 2.6 for the left edge and
    // -1 + 2 * 1.55 = 2.1 for the top.
    for (const Case& c : cases) {
        SkeletonAnimation* s = Make("Hero", c.at);
        s->scale = c.scale;
        s->flipX = c.flipX;
        Frames(1);
        Bounds2D b = s->bounds();
        EXPECT_NEAR(b.min.x, c.min.x, 1e-4) << c.scale << c.flipX;
        EXPECT_NEAR(b.min.y, c.min.y, 1e-4) << c.scale << c.flipX;
        EXPECT_NEAR(b.max.x, c.max.x, 1e-4) << c.scale << c.flipX;
        EXPECT_NEAR(b.max.y, c.max.y, 1e-4) << c.scale << c.flipX;
        e.Destroy(s->gameObject());
    }
}

TEST_F(SkeletonComponent, SceneInstancesShareOneReadOfTheRigFile) {
    std::string error;
    ASSERT_TRUE(e.scenes().LoadNow(ContentDir() + "/scenes/Crowd.json", &error)) << error;
    Frames(1);
    auto crowd = e.FindObjectsOfType<SkeletonAnimation>();
    ASSERT_EQ(crowd.size(), 4u);
    auto shared = AnimCache::Rig(ContentDir() + "/rigs/shared_rig.json");
    for (SkeletonAnimation* s : crowd) {
        ASSERT_TRUE(s->loaded());
        // Comparing addresses, not contents, shows that the instances use one parsed rig.
        EXPECT_EQ(s->skeleton()->DataPtr().get(), shared->data.get());
        EXPECT_EQ(s->skeleton()->SkinName(), "red");
        EXPECT_EQ(s->CurrentAnimation(), "a");
        EXPECT_EQ(s->sortingOrder, 4);
    }
    EXPECT_EQ(Drawn().size(), 4u * 3u);

    // The file is not read again: a later instance still gets the rig after it went bad.
    Write(ContentDir() + "/rigs/shared_rig.json", "{ not json");
    SkeletonAnimation* late = Make("Late");
    ASSERT_TRUE(late->SetRig("shared_rig"));
    EXPECT_EQ(late->skeleton()->DataPtr().get(), shared->data.get());
}

TEST_F(SkeletonComponent, UnusableRigsAreReportedByNameAndDrawNothing) {
    struct Case {
        const char* rig;
        const char* message;
    };
    // The first name would lead to a file that exists, so it must be turned down for its form and
    // not for a failed open.
    const Case cases[] = {
        {"../rigs/comp_test", "is not a file name under rigs/"},
        {"missing", "rigs/missing.json: cannot open the file"},
        {"broken", "rigs/broken.json: bones[0].parent"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The sink refers to `errors`, which ends with this pass of the loop, so it has to be
        // removed before then.
        int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        SkeletonAnimation* s = Make("Bad");
        s->rig = c.rig;
        Frames(3);
        Log::RemoveSink(sink);
        EXPECT_FALSE(s->loaded()) << c.rig;
        ASSERT_EQ(errors.size(), 1u) << c.rig;  // once, not every frame
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("SkeletonAnimation on Bad"), std::string::npos) << errors[0];
        EXPECT_TRUE(Drawn().empty()) << c.rig;
        e.Destroy(s->gameObject());
    }
}

TEST_F(SkeletonComponent, UnscaledTimeKeepsAnimatingWhileThePauseStopsGameTime) {
    SkeletonAnimation* world = Make("World");
    SkeletonAnimation* panel = Make("Panel");
    panel->unscaledTime = true;
    for (SkeletonAnimation* s : {world, panel}) s->animationName = "a";
    Frames(1);
    e.clock().timeScale = 0;
    Frames(30);
    // Only the one frame before the pause counts for the object on game time.
    EXPECT_FLOAT_EQ(world->state()->GetCurrent(0)->time, 1.0f / 60);
    EXPECT_NEAR(panel->state()->GetCurrent(0)->time, 31.0f / 60, 1e-4);
    panel->timeScale = 0.5f;
    Frames(30);
    // 30 frames at half speed add 15 to the 31 already played.
    EXPECT_NEAR(panel->state()->GetCurrent(0)->time, 46.0f / 60, 1e-4);
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// Rigs parsed on another thread ahead of time are the ones the components then get; a file
// that fails there is still reported when it is asked for.
TEST_F(SkeletonComponent, PreloadedRigsAreUsedAndTheirErrorsStillReported) {
    const std::string good = ContentDir() + "/rigs/preloaded.json", bad = ContentDir() + "/rigs/preloaded_bad.json";
    Write(good, kRig);
    Write(bad, "{ not json");
    // Both files are complete before the thread starts. PreloadRig has to keep the bad file's
    // error to itself, since an exception leaving a thread's function ends the process.
    std::thread loader([&] {
        AnimCache::PreloadRig(good);
        AnimCache::PreloadRig(bad);
    });
    auto asset = AnimCache::Rig(good);  // may wait for the loader
    // Joined before the first ASSERT: that macro returns on failure, and destroying a thread that
    // is still joinable ends the process.
    loader.join();
    ASSERT_TRUE(asset && asset->data);
    EXPECT_EQ(asset->spriteIds.size(), asset->data->sprites.size());
    SkeletonAnimation* s = Make("Preloaded");
    ASSERT_TRUE(s->SetRig("preloaded"));
    // The same address means SetRig took the cached rig instead of parsing one of its own.
    EXPECT_EQ(s->skeleton()->DataPtr().get(), asset->data.get());
    EXPECT_THROW(AnimCache::Rig(bad), RigError);
}

}  // namespace
}  // namespace pk
