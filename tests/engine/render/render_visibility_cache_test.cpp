// The render system keeps a sprite's bounds between frames; whatever they depend on must
// still show up in visibility the very frame it changes.
#include <gtest/gtest.h>

#include <functional>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace pk;

namespace {
// Counts the callbacks rather than storing a flag, so a test can tell a single change of
// visibility from one reported again on later frames.
struct Seen : Component {
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

// A 1 x 1 unit box and a 30 x 1 unit bar, both pivoted at their left edge.
std::shared_ptr<SpriteAtlas> Sprites() {
    // Static because the views hold plain pointers into these buffers, which must not vanish when
    // the function returns.
    static std::vector<uint8_t> box(100 * 100 * 4, 255), bar(3000 * 100 * 4, 255);
    SpriteImageView a, b;
    a.name = "test/box";
    a.width = a.height = 100;
    a.rgba = box.data();
    a.pivot = {0, 0.5f};
    b.name = "test/bar";
    b.width = 3000;
    b.height = 100;
    b.rgba = bar.data();
    b.pivot = {0, 0.5f};
    return SpriteAtlas::Pack({a, b});
}

// A camera plus a box that starts out of view under a movable parent, with enough frames already
// run for its bounds to have been worked out once.
struct World {
    Engine engine{PK_TEST_DATA_DIR};
    GameObject* holder;
    GameObject* box;
    SpriteRenderer* sprite;
    Seen* seen;
    World() {
        auto rs = std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>());
        rs->SetAtlas(Sprites());
        engine.AddSystem(std::move(rs));
        engine.CreateObject("Camera")->AddComponent<Camera>();  // sees x in [-9.6, 9.6]
        holder = engine.CreateObject("Holder");
        box = engine.CreateObject("Box", holder->transform());
        // The left-edge pivot makes the box span 12 to 13, past the camera's 9.6.
        box->transform()->SetLocalPosition({12, 0});  // out of view
        sprite = box->AddComponent<SpriteRenderer>();
        sprite->SetSprite("test/box");
        seen = box->AddComponent<Seen>();
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    }
};
}  // namespace

// Each case gets a fresh world, makes its change and runs one more frame. Bounds left over from
// before the change would keep the box hidden and the count at 0.
TEST(VisibilityCache, ChangesToWhatBoundsDependOnShowTheSameFrame) {
    struct Case {
        const char* what;
        std::function<void(World&)> bringIntoView;
    } cases[] = {
        {"moved",
         [](World& w) {
             w.box->transform()->SetLocalPosition({5, 0});
         }},
        {"parent moved",
         [](World& w) {
             // Only the parent moves: -6 + 12 puts the box's left edge at 6.
             w.holder->transform()->SetPosition({-6, 0});
         }},
        {"parent scaled",
         [](World& w) {
             // The scale shrinks the child's offset as well as its width, so the box spans 6 to
             // 6.5.
             w.holder->transform()->SetLocalScale({0.5f, 1});
         }},
        {"longer sprite",
         [](World& w) {
             w.box->transform()->SetLocalPosition({-25, 0});
             // At -25 the box ends at -24, still out of view. This frame takes in the move, so the
             // sprite change alone must bring it in, by reaching from -25 to 5.
             w.engine.Frame(1.0f / 60);
             w.sprite->SetSprite("test/bar");
         }},
        {"drawn size",
         [](World& w) {
             w.box->transform()->SetLocalPosition({-25, 0});
             w.engine.Frame(1.0f / 60);
             // Spans -25 to -5, which crosses the left limit of -9.6.
             w.sprite->SetSize({20, 1});
         }},
        {"flipped",
         [](World& w) {
             w.box->transform()->SetLocalPosition({10, 0});
             // Unflipped it covers 10 to 12, so the frame below still leaves it unseen.
             w.sprite->SetSize({2, 1});
             w.engine.Frame(1.0f / 60);
             w.sprite->SetFlipX(true);  // now reaches from 10 back to 8
         }},
    };
    for (const Case& c : cases) {
        World w;
        ASSERT_EQ(w.seen->shown, 0) << c.what;
        c.bringIntoView(w);
        w.engine.Frame(1.0f / 60);
        // Exactly one also proves that no setup frame inside a case showed the box early.
        EXPECT_EQ(w.seen->shown, 1) << c.what;
        EXPECT_TRUE(w.sprite->isVisible()) << c.what;
    }
}

TEST(VisibilityCache, SwitchedOffSpritesLeaveTheViewAndComeBack) {
    World w;
    w.box->transform()->SetLocalPosition({0, 0});
    w.engine.Frame(1.0f / 60);
    ASSERT_EQ(w.seen->shown, 1);
    w.sprite->SetEnabled(false);
    w.engine.Frame(1.0f / 60);
    EXPECT_EQ(w.seen->hidden, 1);
    w.sprite->SetEnabled(true);
    // No frame runs between enabling the sprite and switching its parent off, so the sprite is
    // never seen in between and neither counter moves.
    w.holder->SetActive(false);
    w.engine.Frame(1.0f / 60);
    EXPECT_EQ(w.seen->hidden, 1) << "an inactive object hears nothing";
    w.holder->SetActive(true);
    w.engine.Frame(1.0f / 60);
    // The first showing was at the origin before the sprite was disabled; this is the second.
    EXPECT_EQ(w.seen->shown, 2);
}

// Dirties several fields of an item, clears the list and adds again, expecting the same slot with
// default values but its vertex memory retained.
TEST(DrawItems, AReusedItemStartsFromDefaults) {
    DrawList list;
    DrawItem& first = list.AddWorld();
    first.kind = DrawItem::Kind::Text;
    first.text = "a label long enough to need the heap";
    first.vertices.resize(12);
    first.color = Color{1, 0, 0, 0.5f};
    first.sliced = true;
    list.Clear();
    ASSERT_TRUE(list.world.empty());
    DrawItem& again = list.AddWorld();
    // Compares addresses only, as the old reference now names the reset item.
    EXPECT_EQ(&again, &first) << "the slot is reused";
    EXPECT_EQ(again.kind, DrawItem::Kind::Sprite);
    EXPECT_TRUE(again.text.empty());
    EXPECT_TRUE(again.vertices.empty());
    EXPECT_GE(again.vertices.capacity(), 12u) << "its buffer is kept";
    EXPECT_EQ(again.color, DrawItem{}.color);
    EXPECT_FALSE(again.sliced);
    EXPECT_EQ(again.seq, 0u);
    EXPECT_EQ(list.world.size(), 1u);
}
