/*
 * Checks that a hinge holds its pivot, drives and limits rotation, and can be released and pinned
 * again. Anchors are given in the body's local space, so the tests turn them into world positions
 * and measure how far they drift over many steps.
 */
#include "PhysicsTestSupport.hpp"
#include "engine/physics/HingeJoint2D.hpp"

using namespace pk;
using namespace pk::test;

namespace {
struct JointTest : PhysicsTest {
    float DistanceFromPivot(GameObject* go, Vec2 pivot) { return Vec2::Distance(go->transform()->position(), pivot); }
};
}  // namespace

TEST_F(JointTest, PendulumSwingsAroundItsWorldPivot) {
    GameObject* bob = Ball("Bob", {2, 0}, 0.2f);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    // The bob stands at x = 2, so a local anchor of -2 lands on the origin. No connected body is
    // set, which leaves the pivot fixed in the world.
    hinge->SetAnchor({-2, 0});  // the pivot at the world origin
    float lowest = 0;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        EXPECT_NEAR(DistanceFromPivot(bob, {0, 0}), 2.0f, 0.02f);
        lowest = std::min(lowest, bob->transform()->position().y);
    }
    EXPECT_TRUE(hinge->connected());
    EXPECT_LT(lowest, -1.5f);
}

TEST_F(JointTest, MotorTurnsTheBodyAndLimitsStopIt) {
    // Without gravity the motor is left as the source of motion: 50 steps of 0.02 s at 90 degrees
    // per second give 90 degrees.
    world->SetGravity({0, 0});
    GameObject* wheel = Ball("Wheel", {0, 0}, 0.5f);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->SetUseMotor(true);
    hinge->SetMotorSpeed(90);
    hinge->SetMaxMotorTorque(1000);
    Steps(50);
    EXPECT_NEAR(wheel->transform()->rotation(), 90.0f, 3.0f);
    EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->angularVelocity(), 90.0f, 1.0f);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 1.0f);
    // The wheel is already at 90. Another second of motor would bring it to 180, so stopping at
    // 120 shows the limit at work.
    hinge->SetLimits(0, 120);
    hinge->SetUseLimits(true);
    Steps(50);
    EXPECT_NEAR(hinge->jointAngle(), 120.0f, 2.0f);
    EXPECT_NEAR(wheel->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(JointTest, DisablingReleasesAndEnablingPinsAgain) {
    GameObject* anchorBody = Object("Beam", {0, 3});
    auto* beam = anchorBody->AddComponent<Rigidbody2D>();
    beam->SetBodyType(RigidbodyType2D::Static);
    GameObject* bob = Ball("Bob", {1, 3}, 0.2f);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(beam);
    hinge->SetAnchor({-1, 0});
    Steps(30);
    ASSERT_NEAR(DistanceFromPivot(bob, {0, 3}), 1.0f, 0.02f);
    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->connected());
    Steps(30);
    EXPECT_GT(DistanceFromPivot(bob, {0, 3}), 2.0f);
    // Taken after the free fall and before enabling, because the joint must pin the bob where its
    // anchor is now, not back at the beam.
    Vec2 pivot = bob->transform()->TransformPoint({-1, 0});
    hinge->SetEnabled(true);
    Steps(30);
    EXPECT_TRUE(hinge->connected());
    EXPECT_NEAR(Vec2::Distance(bob->transform()->TransformPoint({-1, 0}), pivot), 0.0f, 0.05f);
    // The connected body goes: the joint ends and stays ended.
    e.Destroy(anchorBody);
    Steps(2);
    EXPECT_FALSE(hinge->connected());
    // With the joint ended the bob must travel, so the largest distance from the old pivot is
    // kept.
    float farthest = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        farthest = std::max(farthest, std::fabs(Vec2::Distance(bob->transform()->TransformPoint({-1, 0}), pivot)));
    }
    EXPECT_FALSE(hinge->connected());
    EXPECT_GT(farthest, 1.0f);
}
