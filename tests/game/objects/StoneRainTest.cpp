#include "engine/physics/Rigidbody2D.hpp"
#include "game/level/ContentMgr.hpp"
#include "game/objects/PooledItem.hpp"
#include "game/objects/SpawnObj.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// stone_rain.json: a stone-rain zone from x 0 to 12 dropping "FallingRock" every 0.45 s.
struct StoneRain : HazardsWorld {
    SpawnObj* rain = nullptr;
    void SetUp() override {
        HazardsWorld::SetUp();
        LoadLevel("stone_rain.json");
        rain = Comp<SpawnObj>("StoneRain");
    }
    std::vector<PooledItem*> Rocks() const {
        std::vector<PooledItem*> out;
        for (PooledItem* p : engine->FindObjectsOfType<PooledItem>(true))
            if (p->gameObject()->name() == "FallingRock") out.push_back(p);
        return out;
    }
    int Dropped() const {
        int n = 0;
        for (PooledItem* p : Rocks()) n += p->activations();
        return n;
    }
    // In for a moment and out again, to the left of the zone where no rock falls (and no
    // longer knocked back by one that fell on it).
    void EnterAndLeave() {
        Place("player", {6, 2});
        Run(0.1f);
        Place("player", {-3, 2});
        Player()->knockbackCounter = 0;
        Run(0.1f);
    }
};

TEST_F(StoneRain, NothingFallsBeforeThePlayerComesIn) {
    Run(3);
    EXPECT_EQ(Dropped(), 0);
    EXPECT_FALSE(rain->raining());
    EXPECT_EQ(TweenSystem::Shake().ActiveCount(), 0u);
}

// However often the player walks in, one rain falls, and over two minutes it keeps a handful
// of rocks: each goes back to the pool soon after it lands (or falls out of the world).
TEST_F(StoneRain, TenEntriesRunOneRainAndThePoolStaysSmallForTwoMinutes) {
    Comp<Rigidbody2D>("player")->SetGravityScale(0);
    double from = time();
    for (int i = 0; i < 10; ++i) EnterAndLeave();
    EXPECT_TRUE(rain->raining());
    size_t most = 0;
    Run(120, [&] { most = std::max(most, Rocks().size()); });
    double expected = (time() - from) / rain->time;
    EXPECT_NEAR(Dropped(), expected, 3) << "ten rains would drop ten times as many";
    EXPECT_LE(most, 6u) << "1.4 s of rocks at 0.45 s apart, and one being reused";
    EXPECT_LE(ContentMgr::Instance()->PooledCount("FallingRock"), most);
}

// Each entry switches the constant shake: on, off, on... and the camera is still after an
// even number of entries (the rain goes on regardless).
TEST_F(StoneRain, EachEntrySwitchesTheCameraShake) {
    CameraShake& shake = TweenSystem::Shake();
    EnterAndLeave();
    EXPECT_EQ(rain->constantShaking, 1);
    Run(1);
    EXPECT_EQ(shake.ActiveCount(), 1u);
    EnterAndLeave();
    EXPECT_EQ(rain->constantShaking, 0);
    Run(1);
    EXPECT_EQ(shake.ActiveCount(), 0u) << "stopped, smoothed over 0.3 s";
    EXPECT_TRUE(rain->raining());
}

}  // namespace
