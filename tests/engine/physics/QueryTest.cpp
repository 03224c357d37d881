/*
 * Checks the static Physics2D queries against a small fixed scene: rays, circles and points are
 * tested for which collider they report, where, and under which layer mask. The fixture lays out
 * ground, trigger zone and wall once per test, so the expected numbers follow from box centres and
 * half sizes. Whether queries see triggers is a setting of the world rather than an argument, so
 * the tests switch it between calls.
 */
#include "PhysicsTestSupport.hpp"

using namespace pk;
using namespace pk::test;

namespace {
// Ground (top at y = 0.5), a trigger from x = 1.5 to 2.5, an enemy wall from x = 4.5.
struct QueryTest : PhysicsTest {
    // The base fixture is built first, so Block already has an engine here. The zone spans y 1 to
    // 3 and the wall y 0 to 4, so a ray along y = 2 meets both and passes over the ground.
    GameObject* ground = Block("Ground", {0, 0}, {20, 1}, "Ground");
    GameObject* zone = Block("Zone", {2, 2}, {1, 2}, "Trigger");
    GameObject* wall = Block("Wall", {5, 2}, {1, 4}, "Enemy");
    void SetUp() override { zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true); }
};
}  // namespace

TEST_F(QueryTest, RaycastReportsNearestHitOnTheLayersAsked) {
    struct Case {
        const char* what;
        Vec2 origin, dir;
        float distance;
        int mask;
        bool triggers;
        const char* hit;  // nullptr: nothing
        Vec2 point, normal;
        float dist;
    };
    int all = kAllLayers;
    int groundOnly = LayerMask::GetMask({"Ground"});
    // Trigger has to be left out along with Enemy, or the ray along y = 2 would stop at the zone
    // instead of finding nothing.
    int notEnemy = ~LayerMask::GetMask({"Enemy", "Trigger"});
    const Case cases[] = {
        {"down onto ground",
         {0, 5},
         {0, -1},
         Physics2D::kInfinity,
         groundOnly,
         true,
         "Ground",
         {0, 0.5f},
         {0, 1},
         4.5f},
        {"right into trigger", {0, 2}, {1, 0}, Physics2D::kInfinity, all, true, "Zone", {1.5f, 2}, {-1, 0}, 1.5f},
        {"triggers not hit", {0, 2}, {1, 0}, Physics2D::kInfinity, all, false, "Wall", {4.5f, 2}, {-1, 0}, 4.5f},
        {"wall's layer masked out", {0, 2}, {1, 0}, Physics2D::kInfinity, notEnemy, true, nullptr, {}, {}, 0},
        {"too short", {0, 2}, {1, 0}, 1.0f, all, true, nullptr, {}, {}, 0},
        {"up from below the wall", {5, -3}, {0, 1}, 10, ~groundOnly, true, "Wall", {5, 0}, {0, -1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every case, since the value stays in the world and would carry over from
        // the case before.
        world->SetQueriesHitTriggers(c.triggers);
        RaycastHit2D h = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(h);
            continue;
        }
        ASSERT_TRUE(h);
        EXPECT_EQ(h.collider->name(), c.hit);
        EXPECT_NEAR(h.point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(h.point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(h.distance, c.dist, 1e-3f);
        EXPECT_EQ(h.transform, h.collider->transform());
        // Fraction is the hit distance over the ray length, so it is checked only for a finite
        // ray. The wall from below gives 3 / 10 = 0.3.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(h.fraction, c.dist / c.distance, 1e-4f);
        }
    }
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndDefaultMaskSkipsIgnoreRaycast) {
    // Its left side is at 3.5 - 0.25 = 3.25, between the zone at 1.5 and the wall at 4.5, so with
    // all layers asked for it must come second.
    GameObject* ghost = Block("Ghost", {3.5f, 2}, {0.5f, 0.5f}, "Ignore Raycast");
    // With no mask given, the ghost's layer is skipped although the ray runs straight through it.
    auto hits = Physics2D::RaycastAll({0, 2}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "Zone");
    EXPECT_EQ(hits[1].collider->name(), "Wall");
    hits = Physics2D::RaycastAll({0, 2}, {1, 0}, Physics2D::kInfinity, kAllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].collider->gameObject(), ghost);
    EXPECT_NEAR(hits[1].distance, 3.25f, 1e-3f);
}

TEST_F(QueryTest, ShapesFollowScaleAndHitsNameTheBody) {
    GameObject* crate = Crate("Crate", {-5, 3});
    // Without gravity the crate stays at y = 3 through the later step, so only its scale can move
    // the top.
    crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    crate->transform()->SetLocalScale({2, 3});
    RaycastHit2D h = Physics2D::Raycast({-5, 10}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.point.y, 4.5f, 1e-3f);  // half height 0.5 * 3
    EXPECT_EQ(h.rigidbody, crate->GetComponent<Rigidbody2D>());
    EXPECT_EQ(h.transform, crate->transform());
    Bounds2D b = crate->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 0.05f);
    EXPECT_NEAR(b.size().y, 3.0f, 0.05f);
    // Rescaled later: rebuilt at the next step.
    crate->transform()->SetLocalScale({1, 1});
    // The crate is back to half height 0.5, which puts the top at 3 + 0.5 = 3.5.
    Steps(1);
    h = Physics2D::Raycast({-5, 10}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.point.y, 3.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapCircleAndPoint) {
    int groundMask = LayerMask::GetMask({"Ground"});
    // The circle reaches down to 0.6 - 0.2 = 0.4, just under the ground's top at 0.5. Raised to
    // 0.8 it ends at 0.6 and misses.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.6f}, 0.2f, groundMask), ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.8f}, 0.2f, groundMask), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.6f}, 0.2f, LayerMask::GetMask({"Enemy"})), nullptr);
    // The zone's bottom at y = 1 is 0.4 above the centre, within the radius of 1; the wall starts
    // 2.5 to the right, out of reach.
    auto near = Physics2D::OverlapCircleAll({2, 0.6f}, 1.0f);
    EXPECT_EQ(near.size(), 2u);  // ground and the trigger
    world->SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 0.6f}, 1.0f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), wall->GetComponent<BoxCollider2D>());
    // Lies in the gap between the zone, which ends at x = 2.5, and the wall, which starts at 4.5.
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 3}), nullptr);
    // Asked of the collider itself, this tests the wall's shape alone, although the point is
    // inside the ground too. The wall's right side is at x = 5.5, so 5.4 is in and 5.6 is out.
    EXPECT_TRUE(wall->GetComponent<BoxCollider2D>()->OverlapPoint({5.4f, 0.1f}));
    EXPECT_FALSE(wall->GetComponent<BoxCollider2D>()->OverlapPoint({5.6f, 0.1f}));
}
