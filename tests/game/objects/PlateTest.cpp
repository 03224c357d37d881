/*
 * Checks what pressure plates do when bodies are put on them and taken off, and what the lift,
 * wheel, laser, gear or turning parts tied to them do in response. A test loads its own scene
 * first, as the components it then looks up belong to that scene. Bodies are not walked on and off
 * but teleported with Place, and Run advances whole frames so that physics can notice the change.
 * Results are read from the plate's ressortdown flag, its sprite and the position, rotation or
 * speed of what it drives.
 */
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/objects/CaunoiRotate.hpp"
#include "game/objects/PushButton01.hpp"
#include "game/objects/PushButton02.hpp"
#include "game/objects/PushButton03.hpp"
#include "game/objects/PushButton04.hpp"
#include "game/objects/PushButton05.hpp"
#include "game/objects/PushButton07.hpp"
#include "game/objects/PushButton08.hpp"
#include "game/objects/PushButtonUp.hpp"
#include "game/objects/SpriteBasedLaser.hpp"
#include "tests/game/objects/ObjectsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// Where a body goes to step off: far from the plates that the tests address by fixed positions,
// which lie between x -0.6 and 10.6.
const Vec2 kAway{-30, 30};

// The plate's sprite each time it changes.
struct FrameLog {
    SpriteRenderer* sprite;
    std::vector<std::string> seen;
    // Called after every frame. A sprite held for many frames is logged once, but a return to an
    // earlier one is logged again, so 0, 0, 1, 1, 0 becomes 0, 1, 0.
    void Look() {
        if (seen.empty() || seen.back() != sprite->sprite()) seen.push_back(sprite->sprite());
    }
};

std::vector<std::string> Frames(std::initializer_list<int> order) {
    std::vector<std::string> out;
    for (int i : order) out.push_back("test/plate" + std::to_string(i));
    return out;
}

using Plates = ObjectsWorld;

// The box arrives first and also leaves first, so the plate has to track who is still on it. The
// short run before the first arrival puts the resting sprite at the head of the log.
TEST_F(Plates, CountingPlateHoldsUntilTheLastBodyLeavesAndReleasesOnce) {
    Load("counting_plate.json");
    auto* plate = Comp<PushButton03>("plate");
    FrameLog log{Comp<SpriteRenderer>("plate"), {}};
    auto look = [&] { log.Look(); };
    Run(0.1f, look);
    Place("box", {-0.6f, 0});
    Run(0.5f, look);
    EXPECT_TRUE(plate->ressortdown);
    Place("player", {0.6f, 0});
    Run(0.5f, look);
    Place("box", kAway);
    Run(0.5f, look);
    EXPECT_TRUE(plate->ressortdown) << "the player still stands on it";
    EXPECT_GT(PosOf(Obj("lift")).y, 2.9f) << "the lift keeps going while the plate is held";
    EXPECT_EQ(plate->colliders.size(), 1u);
    Place("player", kAway);
    Run(0.5f, look);
    EXPECT_FALSE(plate->ressortdown);
    EXPECT_TRUE(plate->colliders.empty());
    // One press animation for the first arrival, one release for the last departure.
    EXPECT_EQ(log.seen, Frames({0, 1, 2, 3, 4, 3, 2, 1, 0}));
    Run(1.6f);
    EXPECT_FLOAT_EQ(PosOf(Obj("lift")).y, 0.0f) << "released: the lift is back on its start point";
}

// The push adds up in the wheel's velocity, so just after a switch its sign may still be the old
// one. Comparing two speeds 0.3 s apart shows which way the push acts now.
TEST_F(Plates, SimplePlateReleasesAsSoonAsEitherBodyLeaves) {
    Load("simple_plate.json");
    auto* plate = Comp<PushButton01>("plate");
    auto* wheel = Comp<Rigidbody2D>("wheel");
    Run(0.1f);
    EXPECT_GT(wheel->velocity().x, 0.0f) << "released, the wheel is pushed toward +x";
    Place("box", {-0.6f, 0});
    Place("player", {0.6f, 0});
    Run(0.3f);
    EXPECT_TRUE(plate->ressortdown);
    float pressedSpeed = wheel->velocity().x;
    Run(0.3f);
    EXPECT_LT(wheel->velocity().x, pressedSpeed) << "pressed, the push turns toward -x";
    Place("box", kAway);
    Run(0.1f);
    EXPECT_FALSE(plate->ressortdown) << "the player still stands there, but nothing is counted";
    float releasedSpeed = wheel->velocity().x;
    Run(0.3f);
    EXPECT_GT(wheel->velocity().x, releasedSpeed);
    EXPECT_EQ(Comp<SpriteRenderer>("plate")->sprite(), "test/plate0");
}

TEST_F(Plates, WhoCountsOnWhichPlate) {
    Load("accepting.json");
    Run(0.1f);
    struct Row {
        const char* plate;
        const char* body;
        bool pressed;
        const char* laser;  // the plate's laser, if it has one
    };
    // The two PushButton05 rows share a plate and a laser: the enemy leaves the plate up and the
    // beam on, the rock presses it and cuts the beam.
    const Row rows[] = {
        {"PushButton02", "enemy", true, "beam02"}, {"PushButton03", "enemy", true, nullptr},
        {"PushButton04", "enemy", true, "beam04"}, {"PushButton05", "enemy", false, "beam05"},
        {"PushButton05", "rock", true, "beam05"},
    };
    for (const Row& r : rows) {
        // Fetching the common base lets one loop read ressortdown from four different plate
        // classes.
        auto* plate = Obj(r.plate)->GetComponent<PlateBase>();
        SpriteBasedLaser* laser = r.laser ? Comp<SpriteBasedLaser>(r.laser) : nullptr;
        Place(r.body, PosOf(Obj(r.plate)));
        Run(0.2f);
        EXPECT_EQ(plate->ressortdown, r.pressed) << r.body << " on " << r.plate;
        if (laser) {
            EXPECT_EQ(laser->laserActive, !r.pressed) << r.body << " on " << r.plate;
        }
        // Clearing the plate also prepares the next row, which may use the same body or the same
        // plate.
        Place(r.body, kAway);
        Run(0.2f);
        EXPECT_FALSE(plate->ressortdown) << r.body << " left " << r.plate;
        if (laser) {
            EXPECT_TRUE(laser->laserActive) << r.body << " left " << r.plate;
        }
    }
}

// Counted from stepping off, the player is back at 0.2 s, the plate is still down at 0.4 s and up
// at 0.6 s. Had the return restarted or cancelled the half second, it would still be down at that
// last check.
TEST_F(Plates, PushButton07ReturnsHalfASecondAfterTheFirstStepOff) {
    Load("return_plates.json");
    auto* plate = Comp<PushButton07>("plate7");
    Place("player", {0, 0});
    Run(1.0f);
    EXPECT_TRUE(plate->ressortdown);
    float raised = PosOf(Obj("lift7")).y;
    EXPECT_NEAR(raised, 2.0f, 0.1f);
    Place("player", kAway);
    Run(0.2f);
    Place("player", {0, 0});  // back on before the half second is up
    Run(0.2f);
    EXPECT_TRUE(plate->ressortdown);
    Run(0.2f);
    EXPECT_FALSE(plate->ressortdown) << "the wait started by the first step off has run out";
    float y = PosOf(Obj("lift7")).y;
    Run(0.3f);
    EXPECT_LT(PosOf(Obj("lift7")).y, y - 0.4f) << "the lift goes back though the player stands on the plate";
}

// The plate itself does come up again, as the last sprite check shows; only the lift stays where
// it went.
TEST_F(Plates, PushButton08IsOneWay) {
    Load("return_plates.json");
    Place("player", {10, 0});
    Run(0.4f);
    EXPECT_FLOAT_EQ(PosOf(Obj("lift8")).y, 0.0f) << "still in its start delay";
    Run(1.4f);
    EXPECT_FLOAT_EQ(PosOf(Obj("lift8")).y, 4.0f);
    Place("player", kAway);
    Run(2.0f);
    EXPECT_FLOAT_EQ(PosOf(Obj("lift8")).y, 4.0f) << "stepping off does not bring it back";
    EXPECT_EQ(Comp<SpriteRenderer>("plate8")->sprite(), "test/plate0");
}

TEST_F(Plates, PushButtonUpTurnsItsGearOnlyWhileTheLoadTravels) {
    Load("turning_plates.json");
    Transform* gear = Obj("gear")->transform();
    Place("player", {0, 0});
    Run(0.5f);
    EXPECT_LT(gear->rotation(), -20.0f) << "pressed: the gear turns clockwise while the load rises";
    Run(1.0f);
    EXPECT_FLOAT_EQ(PosOf(Obj("load")).y, 2.0f);
    float arrived = gear->localRotation();
    // 2 units at 2 * 0.02 per step: 50 steps, the last of which arrives without a turn.
    EXPECT_NEAR(arrived, -98.0f, 2.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(gear->localRotation(), arrived) << "stopped on arrival";
    Place("player", kAway);
    Run(0.5f);
    EXPECT_GT(gear->localRotation(), arrived + 20.0f) << "released: it turns back";
    Run(1.0f);
    EXPECT_FLOAT_EQ(PosOf(Obj("load")).y, 0.0f);
    EXPECT_NEAR(gear->localRotation(), 0.0f, 2.5f);
}

// The box and the player stand on either side of the plate's middle, and both are needed for the
// turn. Part2 turns twice as far as part1, hence its doubled tolerance.
TEST_F(Plates, CaunoiRotateKeepsItsSpriteDownButTurnsBackWhenThePlayerLeaves) {
    Load("turning_plates.json");
    auto* plate = Comp<CaunoiRotate>("caunoi");
    Transform* part1 = Obj("part1")->transform();
    Transform* part2 = Obj("part2")->transform();
    Place("box", {9.4f, 0});
    Place("player", {10.6f, 0});
    Run(2.0f);
    EXPECT_TRUE(plate->boxEnter && plate->playerEnter && plate->ressortdown);
    EXPECT_NEAR(part1->rotation(), 90.0f, 3.0f);
    // A half turn may read as 180 or -180; taking the size of the signed difference accepts both.
    EXPECT_NEAR(std::fabs(math::DeltaAngle(0, part2->rotation())), 180.0f, 6.0f);
    Place("player", kAway);
    Run(2.0f);
    EXPECT_FALSE(plate->ressortdown);
    EXPECT_FALSE(plate->playerEnter);
    EXPECT_TRUE(plate->boxEnter);
    EXPECT_EQ(Comp<SpriteRenderer>("caunoi")->sprite(), "test/plate1") << "the box still holds the sprite down";
    EXPECT_NEAR(part1->rotation(), 0.0f, 3.0f);
    EXPECT_NEAR(math::DeltaAngle(0, part2->rotation()), 0.0f, 6.0f);
    Place("box", kAway);
    Run(0.2f);
    EXPECT_EQ(Comp<SpriteRenderer>("caunoi")->sprite(), "test/plate0");
}

// Calls LoadNow directly because the kit's Load asserts success. The message has to name the
// offending field as well as the reason.
TEST_F(Plates, TurnsOutsideThePlaneAreRefusedAtLoad) {
    std::string error;
    EXPECT_FALSE(engine->scenes().LoadNow(std::string(PK_TEST_DATA_DIR) + "/bad_angles.json", &error));
    EXPECT_NE(error.find("start"), std::string::npos) << error;
    EXPECT_NE(error.find("only turns about z"), std::string::npos) << error;
}

}  // namespace
