#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/ContentMgr.hpp"
#include "game/objects/Arrow.hpp"
#include "game/objects/PooledItem.hpp"
#include "game/objects/Turret.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct Turrets : HazardsWorld {
    // Every arrow taken from the pool so far (new or reused), counted by their activations.
    int Shots() const {
        int n = 0;
        for (PooledItem* p : engine->FindObjectsOfType<PooledItem>(true))
            if (p->GetComponent<Arrow>()) n += p->activations();
        return n;
    }
    int ArrowObjects() const { return static_cast<int>(engine->FindObjectsOfType<Arrow>(true).size()); }
    // Runs for `seconds`, noting the game time of every shot.
    std::vector<double> ShotTimes(float seconds) {
        std::vector<double> at;
        int before = Shots();
        Run(seconds, [&] {
            for (int now = Shots(); before < now; ++before) at.push_back(time());
        });
        return at;
    }
    // The player's centre x at which its collider is `margin` inside (negative: outside) the
    // turret's range, on the ground left of it.
    float EdgeX(float margin) const {
        const float turretX = 10, range = 10, radius = 0.5f, y = 0.5f;
        float reach = range + radius - margin;  // centre-to-centre distance
        return turretX - std::sqrt(reach * reach - y * y);
    }
};

TEST_F(Turrets, FireOnceASecondWhileThePlayerIsJustInsideTheRange) {
    LoadLevel("turret.json");
    Place("player", {EdgeX(0.05f), 0.5f});
    std::vector<double> at = ShotTimes(5.5f);
    ASSERT_EQ(at.size(), 6u) << "at once, then every second";
    EXPECT_LT(at.front(), 0.05);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 1.0, 1.0 / 60 + 1e-6) << "shot " << i;
    EXPECT_LE(ArrowObjects(), 2) << "the darts the shield stopped were reused";
    EXPECT_EQ(Health(), hitPoints) << "the shield took them all";
}

TEST_F(Turrets, LeavingTheRangeStopsAtOnceAndComingBackFiresWhenASecondHasPassed) {
    LoadLevel("turret.json");
    Place("player", {EdgeX(-0.05f), 0.5f});
    EXPECT_TRUE(ShotTimes(3).empty()) << "just outside the range";
    EXPECT_FALSE(Comp<Turret>("Turret")->playerInRange);

    Place("player", {EdgeX(0.05f), 0.5f});
    std::vector<double> in = ShotTimes(0.1f);
    ASSERT_EQ(in.size(), 1u) << "no shot for seconds: it fires on the first frame in range";
    Run(0.2f);
    Place("player", {EdgeX(-0.05f), 0.5f});
    EXPECT_TRUE(ShotTimes(1.5f).empty()) << "out of range it stops, even with the second up";

    double last = in.front();
    Place("player", {EdgeX(0.05f), 0.5f});
    std::vector<double> back = ShotTimes(0.1f);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_GT(back.front() - last, 1.0);

    Run(0.3f);
    Place("player", {EdgeX(-0.05f), 0.5f});
    Run(0.2f);
    Place("player", {EdgeX(0.05f), 0.5f});
    std::vector<double> early = ShotTimes(0.8f);
    ASSERT_EQ(early.size(), 1u) << "back within the second: it waits for the second to be up";
    EXPECT_NEAR(early.front() - back.front(), 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(Turrets, ADartThatHitsThePlayerHurtsByOneKnocksItAwayAndGoesBackToThePool) {
    LoadLevel("turret.json");
    Obj("shield")->SetActive(false);
    Place("player", {5, 0.5f});
    auto* player = Player();
    ASSERT_TRUE(RunUntil(1.0f, [&] { return Health() < hitPoints; })) << "the dart never reached the player";
    EXPECT_EQ(Health(), hitPoints - 1);
    EXPECT_GT(player->knockbackCounter, 0);
    EXPECT_TRUE(player->knockFromRight) << "the dart came from the right";
    EXPECT_FALSE(player->knockFromUp) << "it flew lower than the player's centre";
    EXPECT_EQ(ContentMgr::Instance()->PooledCount("GreenLeft"), 1u);
    EXPECT_EQ(Count("dameSfx"), 1);
    Frame();
    EXPECT_NE(engine->Find("ArrowSplash"), nullptr) << "the splash where it hit";
}

// A dart touching two things in one step hits once: here a dart made outside the pool (so
// that going back destroys it at the end of the frame) meets both colliders of the player.
TEST_F(Turrets, ADartMeetingTwoCollidersInOneStepHurtsOnceAndGoesBackOnce) {
    LoadLevel("turret.json");
    Comp<Turret>("Turret")->SetEnabled(false);
    Place("player", {0, 3});
    Comp<Rigidbody2D>("player")->SetGravityScale(0);
    auto* second = Obj("player")->AddComponent<BoxCollider2D>();
    second->SetSize({0.9f, 0.9f});
    Run(0.1f);
    GameObject* dart = engine->Instantiate("GreenLeft", {0.2f, 3});
    ASSERT_NE(dart, nullptr);
    dart->GetComponent<Arrow>()->speed = 0;
    Ref<GameObject> alive(dart);
    Run(0.1f);
    EXPECT_EQ(Health(), hitPoints - 1);
    EXPECT_EQ(Count("dameSfx"), 1);
    EXPECT_FALSE(alive) << "not from the pool: going back destroyed it";
}

// Darts fired into the open go back after their lifetime, so a turret firing for minutes at
// nothing keeps a handful of them.
TEST_F(Turrets, DartsThatHitNothingGoBackAndThePoolStaysSmall) {
    LoadLevel("turret.json");
    Obj("shield")->SetActive(false);
    Obj("ground")->transform()->SetPosition({60, -0.5f});
    Comp<Rigidbody2D>("player")->SetGravityScale(0);
    Place("player", {5, 4});  // in range, above the darts' line
    auto* turret = Comp<Turret>("Turret");
    int most = 0;
    Run(120, [&] { most = std::max(most, ArrowObjects()); });
    EXPECT_GE(Shots(), static_cast<int>(120 / turret->timeBetweenShots) - 1);
    EXPECT_LE(most, 7) << "6 s of darts in flight at 1.2 s apart, and one being reused";
    EXPECT_EQ(Health(), hitPoints);
}

}  // namespace
