// The lasers on their fixture level (data/Level_Beams.json): a timed one over the path at x 8,
// a sweeping one at x 15 and one at x 27 firing left into the block from x 21 to 24.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/objects/LaserDetect.hpp"
#include "game/objects/SpriteBasedLaser.hpp"
#include "tests/game/objects/LevelWorld.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct Lasers : LevelWorld {
    struct Report {
        double at;
        Collider2D* collider;
        Vec2 point;
    };
    std::vector<Report> reports;
    void Listen(SpriteBasedLaser* laser) {
        laser->AddHitListener([this](const LaserHit& h) { reports.push_back({time(), h.collider, h.point}); });
    }
};

TEST_F(Lasers, ABeamOnThePlayerHurtsAtMostOncePerIntervalAndTheTimerSwitchesItOffAndOn) {
    Load("Level_Beams.json");
    Toughen();
    auto* laser = Comp<SpriteBasedLaser>("timedLaser");
    Listen(laser);
    // Standing in the beam: put back under it after each knock-back.
    auto stand = [&] { PlacePlayer({8, 0.6f}); };
    stand();
    float hp = health()->currentHealth;
    std::vector<bool> on;
    Run(3.4f, [&] {
        stand();
        on.push_back(laser->laserActive);
    });
    ASSERT_GE(reports.size(), 6u);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].at - reports[i - 1].at, laser->collisionTriggerInterval - 1e-4) << "report " << i;
    Collider2D* body = player()->GetComponent<Collider2D>();
    for (const Report& r : reports) EXPECT_EQ(r.collider, body);
    // 3 hit points each (the prefab's LaserDetect); on for 2 s, off for 1.5 s (AutoLaser).
    EXPECT_FLOAT_EQ(health()->currentHealth, hp - 3.0f * static_cast<float>(reports.size()));
    EXPECT_LT(reports.back().at, 2.05);
    EXPECT_TRUE(on[static_cast<size_t>(1.9 * 60)]);
    EXPECT_FALSE(on[static_cast<size_t>(2.1 * 60)]);
    EXPECT_FALSE(on[static_cast<size_t>(3.3 * 60)]);
    Run(0.5f, stand);
    EXPECT_TRUE(laser->laserActive) << "back on after time2";
    EXPECT_GT(reports.size(), 8u) << "and hurting again";
}

TEST_F(Lasers, ABeamStopsAtTheWallItMeetsAndSparksThere) {
    Load("Level_Beams.json");
    PlacePlayer({19, 0.6f});  // behind the block, in the beam's line
    auto* laser = Comp<SpriteBasedLaser>("wallLaser");
    Listen(laser);
    Run(1);
    ASSERT_FALSE(reports.empty());
    Collider2D* wall = Comp<Collider2D>("cover");
    for (const Report& r : reports) {
        EXPECT_EQ(r.collider, wall);
        EXPECT_NEAR(r.point.x, 24, 1e-3f);
    }
    float distance = WorldPos(laser->gameObject()).x - 24;
    EXPECT_NEAR(laser->maxLaserLength, distance + laser->startSpriteWidth * 0.25f, 1e-3f);
    ASSERT_TRUE(laser->endGoPiece);
    ParticleSystem* sparks = laser->hitSparkParticleSystem.Get();
    EXPECT_TRUE(sparks->gameObject()->activeSelf() && sparks->enableEmission);
    EXPECT_NEAR(WorldPos(sparks->gameObject()).x, 24, 1e-3f);
}

// A laser switched off while it waits out a report (its object deactivated, as a boss closes
// an eye) reports again once it is back.
TEST_F(Lasers, ALaserDeactivatedDuringItsReportWaitReportsAgainOnceBack) {
    Load("Level_Beams.json");
    auto* laser = Comp<SpriteBasedLaser>("wallLaser");
    Listen(laser);
    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }, 1));
    laser->gameObject()->SetActive(false);
    Run(0.1f);
    laser->gameObject()->SetActive(true);
    size_t before = reports.size();
    Run(0.5f);
    EXPECT_GT(reports.size(), before);
}

// Nothing in the way: the start length, no sparks; with ignoreCollisions the same, and no
// reports. Cut short, the flickering arc keeps at least two vertices and ends on the hit.
TEST_F(Lasers, TheArcFollowsTheBeamLengthWithAtLeastTwoVertices) {
    Load("Level_Beams.json");
    auto* laser = Comp<SpriteBasedLaser>("wallLaser");
    LineRenderer* arc = laser->laserLineRendererArc.Get();
    ASSERT_NE(arc, nullptr);
    Listen(laser);
    GameObject* crate = Obj("crate1");
    crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Obj("cover")->SetActive(false);
    const float muzzle = WorldPos(laser->gameObject()).x;
    for (float gap : {0.6f, 1.4f, 5.3f}) {
        crate->transform()->SetPosition({muzzle - gap - 0.48f, 1});
        crate->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        Run(0.2f);
        int n = arc->positionCount();
        EXPECT_EQ(n, std::max(2, static_cast<int>(laser->maxLaserLength))) << "gap " << gap;
        EXPECT_EQ(arc->positions[0], (Vec2{0, 0})) << "the first vertex stays on the emitter";
        EXPECT_NEAR(arc->positions.back().x, gap, 0.02f) << "the last one on the hit";
    }
    crate->transform()->SetPosition({muzzle, 30});
    PlacePlayer({-5, 0.6f});
    Run(0.2f);
    EXPECT_FLOAT_EQ(laser->maxLaserLength, 20) << "nothing hit: the start length";
    EXPECT_FALSE(laser->endGoPiece);
    EXPECT_FALSE(laser->hitSparkParticleSystem->gameObject()->activeSelf());
    laser->ignoreCollisions = true;
    Obj("cover")->SetActive(true);
    reports.clear();
    Run(0.5f);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(laser->maxLaserLength, 20);
}

TEST(LaserKnockBack, AwayFromTheBeamOnTheSideThePlayerIsOn) {
    struct Row {
        const char* beam;
        Vec2 player, hit, emitter;
        bool fromRight;
    };
    const Row rows[] = {
        {"from above, player left of it", {4.7f, 0.6f}, {5, 1.05f}, {5, 6}, true},
        {"from above, player right of it", {5.3f, 0.6f}, {5, 1.05f}, {5, 6}, false},
        {"from the left", {5, 0.6f}, {4.5f, 0.6f}, {0, 0.6f}, false},
        {"from the right", {5, 0.6f}, {5.5f, 0.6f}, {10, 0.6f}, true},
        {"from above, dead centre", {5, 0.6f}, {5, 1.1f}, {5, 6}, true},
    };
    for (const Row& r : rows) EXPECT_EQ(LaserDetect::KnockFromRight(r.player, r.hit, r.emitter), r.fromRight) << r.beam;
}

}  // namespace
