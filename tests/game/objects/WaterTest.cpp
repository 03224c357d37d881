#include "game/objects/Water.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// water.json: a shallow pool from x 0 to 4 (its bed 1.2 below the surface) between two
// stretches of ground, under a camera that sees it.
struct Pools : HazardsWorld {
    Water* water = nullptr;
    void SetUp() override {
        HazardsWorld::SetUp();
        LoadLevel("water.json");
        water = Comp<Water>("ShallowWater/Water");
    }
    void Dive() { Place("player", {2, -0.6f}); }
    void GetOut() { Place("player", {-3, 0.6f}); }
};

TEST_F(Pools, GettingOutBeforeTheWaitIsUpCostsNothing) {
    Dive();
    Run(0.3f);
    EXPECT_TRUE(water->hitPending());
    GetOut();
    Run(2);
    EXPECT_FALSE(water->hitPending());
    EXPECT_EQ(Health(), hitPoints) << "the pending hit landed after the player had left";
}

// One hit waits at a time: staying in costs damageToGive every TimeToWait, from TimeToWait
// after getting in, not one hit per physics step.
TEST_F(Pools, StayingInHurtsOnceEveryWait) {
    Dive();
    double in = time();
    std::vector<double> hits;
    float last = Health();
    Run(1.3f, [&] {
        if (Health() < last) hits.push_back(time() - in);
        last = Health();
    });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0], water->TimeToWait, 0.05);
    EXPECT_NEAR(hits[1] - hits[0], water->TimeToWait, 0.05);
    EXPECT_EQ(Health(), hitPoints - 2 * water->damageToGive);
}

TEST_F(Pools, ItSplashesOnlyOnScreenWithSoundEffectsOn) {
    Run(0.1f);
    EXPECT_TRUE(water->check) << "the camera sees the pool";
    struct Step {
        const char* what;
        bool post, active;  // post ActiveAudio(active) first
        bool moveCameraAway;
        int splashes;
    } steps[] = {
        {"on screen", false, false, false, 1},
        {"sound effects switched off", true, false, false, 0},
        {"switched on again", true, true, false, 1},
        {"off screen", false, false, true, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.moveCameraAway) Place("camera", {60, 1});
        if (s.post) PostEvent(nullptr, EventID::ActiveAudio, s.active);
        Run(0.1f);
        int before = Count("water");
        GameTool::AudioManager::mixBuffer.clear();
        Dive();
        Run(0.1f);
        GetOut();
        Run(0.3f);
        EXPECT_EQ(Count("water") - before, s.splashes);
    }
}

}  // namespace
