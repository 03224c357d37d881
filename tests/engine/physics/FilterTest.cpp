/*
 * Checks the ways of keeping bodies from colliding: ignoring one pair of colliders, the layer
 * matrix, and moving an object to another layer. The scene tests drop a crate on a block and use
 * its height to decide whether it landed, since a crate resting on the ground has its centre at y
 * = 1 and one that is let through keeps falling. The last test needs no scene and reads the layer
 * settings directly, both the shipped file and faulty ones.
 */
#include <nlohmann/json.hpp>

#include "BuildPaths.hpp"
#include "PhysicsTestSupport.hpp"
#include "engine/core/FieldCodec.hpp"

using namespace pk;
using namespace pk::test;

namespace {
struct FilterTest : PhysicsTest {
    float Y(GameObject* go) { return go->transform()->position().y; }
};
}  // namespace

TEST_F(FilterTest, IgnoredPairPassesThroughAndCollidesAgainWhenUndone) {
    GameObject* ground = Block("Ground", {0, 0}, {10, 1});
    GameObject* box = Crate("Box", {0, 2});
    auto* log = box->AddComponent<ContactLog>();
    auto* g = ground->GetComponent<BoxCollider2D>();
    auto* b = box->GetComponent<BoxCollider2D>();
    Steps(60);
    ASSERT_NEAR(Y(box), 1.0f, 0.05f);
    Physics2D::IgnoreCollision(b, g);
    // Asked with the arguments swapped, because the pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(g, b));
    Steps(60);
    EXPECT_LT(Y(box), -2.0f);
    EXPECT_EQ(log->Shape(), (std::vector<std::string>{"Enter", "Stay", "Exit"}));
    Physics2D::IgnoreCollision(b, g, false);
    // By now the box is far below the ground and falling fast. Its speed is cleared before it is
    // put back, so that the second drop starts from rest like the first.
    box->GetComponent<Rigidbody2D>()->SetVelocity({});
    box->GetComponent<Rigidbody2D>()->SetPosition({0, 2});
    Steps(60);
    EXPECT_NEAR(Y(box), 1.0f, 0.05f);
    EXPECT_EQ(log->Count("Enter"), 2);
}

TEST_F(FilterTest, LayerMatrixDecidesWhoCollides) {
    struct Case {
        const char* layer;
        bool lands;
    };
    const Case cases[] = {{"Player", true}, {"Box", true}, {"UI", false}, {"Trigger", false}, {"Water", false}};
    // The cases share one world, so each gets its own ground, 2 wide and 5 apart from the next; a
    // crate that landed earlier cannot get in the way.
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Block("Ground", {x, 0}, {2, 1});
        GameObject* box = Crate("Box", {x, 2}, {1, 1}, c.layer);
        Steps(60);
        // A landed crate has its centre near 1.0, so 0.9 separates it from one that fell through.
        EXPECT_EQ(Y(box) > 0.9f, c.lands);
        x += 5;
    }
}

TEST_F(FilterTest, LayerRulesChangedAtRunTimeApplyToTouchingBodies) {
    Block("Ground", {0, 0}, {10, 1});
    GameObject* a = Crate("A", {-2, 2}, {1, 1}, "Player");
    GameObject* b = Crate("B", {2, 2}, {1, 1}, "Box");
    Steps(60);
    ASSERT_NEAR(Y(a), 1.0f, 0.05f);
    ASSERT_NEAR(Y(b), 1.0f, 0.05f);
    // Two different changes are made while both crates are resting: for A the rule between two
    // layers changes, for B the object's own layer does. Each must end a touch that already
    // exists.
    Physics2D::IgnoreLayerCollision(Layer("Player"), Layer("Ground"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Layer("Ground"), Layer("Player")));
    b->SetLayer(Layer("UI"));  // an object moved to another layer
    Steps(60);
    EXPECT_LT(Y(a), -2.0f);
    EXPECT_LT(Y(b), -2.0f);
}

TEST_F(FilterTest, AnObjectMovedToAnotherLayerAfterQuietStepsLeavesTheGround) {
    // Many steps with nothing changing anywhere, then one layer change on its own.
    Block("Ground", {0, 0}, {10, 1});
    GameObject* b = Crate("B", {2, 2}, {1, 1}, "Box");
    Steps(120);
    ASSERT_NEAR(Y(b), 1.0f, 0.05f);
    b->SetLayer(Layer("UI"));
    Steps(60);
    EXPECT_LT(Y(b), -2.0f);
}

TEST(LayerSettingsTest, ShippedLayersAndBadFiles) {
    LayerSettings s = LayerSettings::Load(std::string(PK_CONTENT_DIR) + "/layers.json");
    ASSERT_EQ(s.names.size(), 11u);
    EXPECT_EQ(s.names[6], "Ignore Raycast");
    // Layers are given by their index in names.
    EXPECT_TRUE(s.Collides(1, 2));   // Player, Ground
    EXPECT_FALSE(s.Collides(7, 1));  // UI, Player
    EXPECT_FALSE(s.Collides(7, 7));
    EXPECT_FALSE(s.Collides(9, 2));  // Trigger, Ground
    struct Bad {
        const char* json;
        const char* message;
    };
    const Bad bad[] = {
        {R"({"layers": ["Player"]})", "first layer must be \"Default\""},
        {R"({"layers": ["Default", "A", "A"]})", "listed twice"},
        {R"({"layers": ["Default"], "ignore": [["Default", "Nope"]]})", "unknown layer \"Nope\""},
        {R"({"layers": ["Default"], "ignore": [["Default"]]})", "expected [layer, layer]"},
        {R"({"layers": ["Default"], "colours": 1})", "unknown key \"colours\""},
    };
    // Reaching ADD_FAILURE means that Parse let the input through. The message has to name the
    // file as well as the fault, so that whoever edits the settings can find the place.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.json);
        try {
            LayerSettings::Parse(nlohmann::json::parse(b.json), "layers.json");
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& err) {
            EXPECT_NE(std::string(err.what()).find(b.message), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find("layers.json"), std::string::npos);
        }
    }
}
