/*
 * Tests how outlines become collision shapes. The first test calls the decomposition directly,
 * with no engine, and checks the number, total area, size and convexity of the pieces. The other
 * two put polygon and edge colliders into a world and probe them twice, with rays and with balls
 * that come to rest on them. The balls show that the solver sees the same surface as the queries.
 */
#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

using namespace pk;
using namespace pk::test;

namespace {
float TotalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0;
    // Absolute values, so pieces wound in opposite directions add up instead of cancelling.
    for (auto& p : pieces) a += std::fabs(shapes::SignedArea(p));
    return a;
}

std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> p;
    // Corners are 360 / n degrees apart starting at (r, 0): for n = 12 that is every 30 degrees.
    for (int i = 0; i < n; ++i)
        p.push_back(Vec2::Rotate({r, 0}, 360.0f * static_cast<float>(i) / static_cast<float>(n)));
    return p;
}
}  // namespace

TEST(PolygonDecomposeTest, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        int pieces;  // -1: refused
        float area;
    };
    // Area of a regular n-gon of radius 1 is n / 2 * sin(2 pi / n), here 6 * 0.5 = 3.
    const float twelveArea = 0.5f * 12 * std::sin(2 * kPi / 12);
    // The expected counts depend on how the outline is cut. Twelve corners need two pieces because
    // a piece holds at most eight. The six-cornered L gives 6 - 2 = 4 triangles, with area 2 * 1 +
    // 1 * 1 = 3. The extra point on the square's side must not cost a second piece.
    const Case cases[] = {
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"convex twelve-gon", RegularPolygon(12, 1), 2, twelveArea},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"square with a point in line", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, -1, 0},
        {"all in a line", {{0, 0}, {1, 1}, {2, 2}}, -1, 0},
        {"two points", {{0, 0}, {1, 0}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Vec2>> pieces;
        std::string err;
        bool ok = shapes::Decompose(c.points, pieces, &err);
        if (c.pieces < 0) {
            EXPECT_FALSE(ok);
            // A refusal has to come with a reason, since loading a scene reports it to the user.
            EXPECT_FALSE(err.empty());
            continue;
        }
        ASSERT_TRUE(ok) << err;
        EXPECT_EQ(static_cast<int>(pieces.size()), c.pieces);
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f);
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(shapes::IsConvex(shapes::CleanOutline(p)));
        }
    }
}

TEST_F(PhysicsTest, ConcavePolygonCollidesWhereItIsSolidOnly) {
    GameObject* l = Object("L", {0, 0}, "Ground");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
    EXPECT_FALSE(poly->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));  // refused, the L stays
    // At x = 0.5 the ray meets the tall arm at y = 2; at x = 1.5 it must fall into the notch down
    // to y = 1. Had the notch been filled by a convex hull, the second hit would be at y = 1.5.
    RaycastHit2D h = Physics2D::Raycast({0.5f, 5}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.point.y, 2.0f, 1e-3f);
    h = Physics2D::Raycast({1.5f, 5}, {0, -1});  // over the notch
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.point.y, 1.0f, 1e-3f);
    GameObject* ball = Ball("Ball", {1.5f, 3}, 0.2f);
    Steps(60);
    // At rest the centre is one radius above the low arm: 1 + 0.2 = 1.2.
    EXPECT_NEAR(ball->transform()->position().y, 1.2f, 0.03f);
}

TEST_F(PhysicsTest, EdgeColliderBlocksFromBothSides) {
    GameObject* edge = Object("Edge", {0, 0}, "Ground");
    // Flat up to x = 0, then rising 0.5 over 3 units, a slope of 1 in 6.
    ASSERT_TRUE(edge->AddComponent<EdgeCollider2D>()->SetPoints({{-3, 0}, {0, 0}, {3, 0.5f}}));
    RaycastHit2D down = Physics2D::Raycast({-1, 2}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-3f);
    RaycastHit2D up = Physics2D::Raycast({-1, -2}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_NEAR(up.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(up.normal.y, -1.0f, 1e-3f);
    GameObject* above = Ball("Above", {-1, 1}, 0.25f);
    GameObject* below = Ball("Below", {1, -1}, 0.25f);
    below->GetComponent<Rigidbody2D>()->SetGravityScale(-1);  // falls upward into the line
    Steps(60);
    EXPECT_NEAR(above->transform()->position().y, 0.25f, 0.03f);
    // Held under the line (which rises to the right), sliding up along it.
    Vec2 b = below->transform()->position();
    // Height of the line above the ball's centre: b.x / 6 on the slope, 0 on the flat part. At x =
    // 1.5 that is 0.25.
    float lineY = b.x > 0 ? b.x / 6 : 0;
    // The radius is really measured at right angles to the slope, which makes the vertical gap
    // about 0.253, well within the tolerance.
    EXPECT_NEAR(b.y, lineY - 0.25f, 0.05f);
    EXPECT_GT(b.x, 1.0f);
}
