/*
 * Checks objects that react to the player touching them or entering their zone: a rope, a ball, a
 * carrier, two fallers and a log. The tests put the player somewhere with Place, or queue key
 * events, then let Run advance the world and read positions, velocities and flags. Each test
 * starts from a freshly loaded riders.json after one frame, and the Run between placing and
 * checking is what lets contacts be noticed.
 */
#include "engine/input/Input.hpp"
#include "game/level/PlayerController.hpp"
#include "game/objects/BoxMoving.hpp"
#include "game/objects/MovingAuto.hpp"
#include "tests/game/objects/ObjectsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// Where the player is parked to end a contact, clear of the objects under test.
const Vec2 kAway{-30, 30};

struct Riders : ObjectsWorld {
    Input* input = nullptr;
    void SetUp() override {
        ObjectsWorld::SetUp();
        auto in = std::make_unique<Input>();
        // The pointer is taken before the move, which hands ownership to the engine; it must not
        // be used once the engine is gone.
        input = in.get();
        engine->AddSystem(std::move(in));
        // A static flag outlives the world, so it is cleared both before loading and after each
        // test to keep one test from affecting the next.
        BoxMoving::checkMove = false;
        Load("riders.json");
        Frame();  // the level's start has placed the player; the tests move it from here
    }
    void TearDown() override {
        BoxMoving::checkMove = false;
        ObjectsWorld::TearDown();
    }
    void Key(const char* key, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.name = key;
        // The event is only queued here; it needs a following Run to take effect, and a key stays
        // down until its KeyUp.
        input->Queue(e);
    }
};

TEST_F(Riders, RopeDropsOnTheFirstTouchOnly) {
    auto* rope = Obj("rope")->transform();
    Run(1.0f);
    EXPECT_GT(rope->position().y, 0.5f) << "lifting toward pos2";
    Place("player", {200, 0});
    Run(0.6f);
    EXPECT_FLOAT_EQ(rope->position().y, -2.0f);
    EXPECT_FALSE(Comp<MovingAuto>("ropeZone")->checkFrist);
    Place("player", kAway);
    Run(2.0f);
    EXPECT_FLOAT_EQ(rope->position().y, -2.0f) << "the unfinished lift does not pull it back up";
    // Moved by hand off its resting place, so that a second drop back to y -2 would show.
    rope->SetPosition({203, 1});
    Place("player", {200, 0});
    Run(1.0f);
    EXPECT_FLOAT_EQ(rope->position().y, 1.0f) << "a second touch does nothing";
    EXPECT_FLOAT_EQ(rope->position().x, 203.0f);
}

TEST_F(Riders, BallRollsOnlyUnderAPlayerStandingOnTop) {
    auto* ball = Comp<BoxMoving>("ball");
    auto* ballBody = Comp<Rigidbody2D>("ball");
    Transform* player = Obj("player")->transform();
    Comp<PlayerController>("player")->touchingBox = true;  // as its controller notes touching a box
    Run(0.2f);

    // Against its upper side, a unit above its centre: not on top.
    Place("player", {38.45f, 2.6f});
    Run(0.2f);
    EXPECT_FALSE(ball->checkUp);
    Key("right", true);
    Run(0.3f);
    EXPECT_GT(ballBody->velocity().x, -1.0f) << "pushing on its side does not roll it";
    Key("right", false);

    // On top.
    Place("player", kAway);
    Place("ball", {40, 1.5f});
    Run(0.3f);
    Place("player", {40, 3.8f});
    Run(0.2f);
    ASSERT_TRUE(ball->checkUp);
    float turned = player->rotation();
    Key("right", true);
    Run(0.3f);
    EXPECT_LT(ballBody->velocity().x, -3.0f) << "walking right rolls the ball left";
    EXPECT_LT(player->rotation(), turned - 5.0f) << "and turns the player with it";

    // Contact over: nothing more, and the player stands upright again.
    Place("player", kAway);
    Run(0.1f);
    EXPECT_FALSE(ball->checkUp);
    Run(0.6f);
    EXPECT_FLOAT_EQ(player->rotation(), 0.0f) << "riding left the player tilted";
    // The right key is still held, so a ball that stays put shows that input without contact does
    // not roll it.
    Place("ball", {40, 1.5f});
    Run(0.3f);
    EXPECT_GT(ballBody->velocity().x, -0.5f);
    Key("right", false);
}

TEST_F(Riders, CarrierTakesRidersAlongAndLetsThemGoButKeepsADeactivatedOne) {
    GameObject* carrier = Obj("carrier");
    GameObject* player = Obj("player");
    Place("player", {80, 1.2f});
    Run(0.5f);
    ASSERT_EQ(player->transform()->parent(), carrier->transform());
    float x0 = PosOf(player).x;
    // At 60 frames a second these steps add up to 2 units over the second.
    Run(1.0f, [&] { carrier->transform()->Translate({2.0f / 60, 0}); });
    EXPECT_NEAR(PosOf(player).x, x0 + 2.0f, 0.1f) << "the rider moves with the platform";

    Comp<Rigidbody2D>("player")->SetVelocity({0, 8});
    Run(0.3f);
    EXPECT_EQ(player->transform()->parent(), nullptr) << "jumping off releases it";
    Vec2 flying = PosOf(player);
    // The carrier moves on by about 0.2 units, four times the tolerance below, so a rider still
    // attached would be noticed.
    Run(0.1f, [&] { carrier->transform()->Translate({2.0f / 60, 0}); });
    EXPECT_NEAR(PosOf(player).x, flying.x, 0.05f) << "no longer carried";

    Run(3.0f);
    ASSERT_EQ(player->transform()->parent(), carrier->transform()) << "landed again";
    player->SetActive(false);
    Run(0.1f);
    EXPECT_EQ(player->transform()->parent(), carrier->transform()) << "a deactivated rider is not detached";
}

TEST_F(Riders, FallersDropOnlyOnceThePlayerLandsOnThem) {
    for (const char* faller : {"faller", "block"}) {
        SCOPED_TRACE(faller);
        Vec2 start = PosOf(Obj(faller));
        Run(0.5f);
        EXPECT_EQ(PosOf(Obj(faller)), start) << "held until touched";
        Place("player", start + Vec2{0, 1.2f});
        Run(1.0f);
        EXPECT_LT(PosOf(Obj(faller)).y, start.y - 2.0f);
        Place("player", kAway);
    }
}

TEST_F(Riders, WaitingLogRollsOnceThePlayerReachesItsTrigger) {
    Transform* log = Obj("log")->transform();
    Run(1.0f);
    EXPECT_EQ(log->position(), (Vec2{150, 0.4f})) << "speedMove 0: it waits at point1";
    float turned = log->rotation();
    // Far above the log, so it is the trigger that starts the roll, not contact with the log.
    Place("player", {147, 20});
    Run(1.0f);
    EXPECT_NEAR(log->position().x, 151.0f, 0.05f) << "one unit per second";
    EXPECT_NEAR(log->rotation() - turned, -90.0f, 2.0f) << "turning clockwise as it rolls toward +x";
}

}  // namespace
