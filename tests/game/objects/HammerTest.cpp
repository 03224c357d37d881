#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/objects/EventPointForHammer.hpp"
#include "game/objects/TopHammer.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// The hammer trap of hammer.json: the head ("HammerTrap/Hammer") rests at y 4.8 and strikes
// down to 0.84 over a plate at x 0 whose top is 0.12; the zone over the plate is 2 wide.
struct Hammers : HazardsWorld {
    EventPointForHammer* point = nullptr;
    TopHammer* face = nullptr;
    GameObject* head = nullptr;
    void SetUp() override {
        HazardsWorld::SetUp();
        LoadLevel("hammer.json");
        point = Comp<EventPointForHammer>("HammerTrap/Zone");
        face = Comp<TopHammer>("HammerTrap/Hammer");
        head = Obj("HammerTrap/Hammer");
    }
    float HeadY() const { return PosOf(head).y; }
    // The zone stops sensing the player; the hammer then moves as the test sets moveOn.
    void StillZone() { Comp<BoxCollider2D>("HammerTrap/Zone")->SetEnabled(false); }
    // Holds the player still where it is put, without gravity.
    void Hold(Vec2 at, Vec2 velocity = {0, 0}) {
        Place("player", at);
        auto* body = Comp<Rigidbody2D>("player");
        body->SetGravityScale(0);
        body->SetVelocity(velocity);
    }
};

TEST_F(Hammers, APlayerCaughtUnderTheFaceAsItStrikesIsHurtOnceAndKnockedAway) {
    Place("player", {-0.3f, 0.62f});  // on the plate, a little left of the middle
    ASSERT_TRUE(RunUntil(2, [&] { return Health() < hitPoints; })) << "the hammer never struck";
    EXPECT_TRUE(point->moveOn);
    EXPECT_TRUE(face->deathZone);
    EXPECT_TRUE(face->onZone);
    EXPECT_EQ(Health(), hitPoints - face->damageToGive);
    EXPECT_GT(Player()->knockbackCounter, 0);
    EXPECT_TRUE(Player()->knockFromRight) << "the hammer's centre is right of the player: a hit from the right";
    EXPECT_EQ(Count("dameSfx"), 1);
    Run(1);
    EXPECT_EQ(Health(), hitPoints - face->damageToGive) << "one strike, one hit";
}

// Each flag alone is harmless: the face meets the player while the hammer is up (no strike
// spot in the face zone), or the player walks into the side of the hammer lying on the plate
// (not in the face zone).
TEST_F(Hammers, OneFlagAloneHurtsNobody) {
    struct Case {
        const char* what;
        bool hammerDown;
        Vec2 from, velocity;
        bool deathZone, onZone;
    } cases[] = {
        {"face of the raised hammer from below", false, {0, 3.2f}, {0, 3}, false, true},
        {"side of the lowered hammer", true, {-1.9f, 1.0f}, {3, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StillZone();  // the test moves the hammer itself
        point->moveOn = c.hammerDown;
        Place("player", {-7, 0.5f});
        Run(c.hammerDown ? 1.5f : 0.2f);
        ASSERT_NEAR(HeadY(), c.hammerDown ? 0.84f : 4.8f, 0.01f);
        Hold(c.from, c.velocity);
        bool touched = false;
        Run(1.0f,
            [&] { touched = touched || Comp<Rigidbody2D>("player")->IsTouching(head->GetComponent<BoxCollider2D>()); });
        EXPECT_TRUE(touched) << "the player never reached the hammer";
        EXPECT_EQ(face->deathZone, c.deathZone);
        EXPECT_EQ(face->onZone, c.onZone);
        EXPECT_EQ(Health(), hitPoints);
    }
}

// In the zone beside the head's path (the hammer comes down next to the player, not on it).
TEST_F(Hammers, ComingBackWithinTheSecondCallsOffTheReturnOfTheEarlierLeaving) {
    Hold({-1.35f, 1.0f});
    Run(0.2f);
    ASSERT_TRUE(point->moveOn);
    Hold({-6, 1.0f});  // out
    Run(0.6f);
    Hold({-1.35f, 1.0f});  // back in before the second is up
    Run(0.2f);
    Hold({-6, 1.0f});  // out again: a second from now, not from the first leaving
    Run(0.6f);
    EXPECT_TRUE(point->moveOn) << "1.4 s after the first leaving, 0.6 s after the last";
    Run(0.5f);
    EXPECT_FALSE(point->moveOn);

    Hold({-1.35f, 1.0f});
    Run(0.2f);
    Hold({-6, 1.0f});
    Run(0.5f);
    Hold({-1.35f, 1.0f});  // back, and staying
    Run(2.0f);
    EXPECT_TRUE(point->moveOn) << "the earlier leaving's timer cleared it while the player was inside";
}

TEST_F(Hammers, ItStrikesAtMoveSpeedAndRisesAtAThird) {
    StillZone();
    point->moveOn = true;
    double start = time();
    ASSERT_TRUE(RunUntil(3, [&] { return HeadY() <= 0.84f + 1e-4f; }));
    double down = time() - start;
    point->moveOn = false;
    start = time();
    ASSERT_TRUE(RunUntil(5, [&] { return HeadY() >= 4.8f - 1e-4f; }));
    double up = time() - start;
    float travel = 4.8f - 0.84f;
    EXPECT_NEAR(down, travel / point->moveSpeed, 0.04);
    EXPECT_NEAR(up, 3 * travel / point->moveSpeed, 0.06);
}

}  // namespace
