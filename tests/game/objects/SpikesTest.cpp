#include "engine/physics/Rigidbody2D.hpp"
#include "game/objects/BackSpikes.hpp"
#include "game/objects/WoodSpikes.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// spikes.json: rising stakes from x 0 to 6 (stake i at x 0.5 + i, hidden 1.75 below the
// ground) and a volley of five spikes at x 20.
struct Spikes : HazardsWorld {
    WoodSpikes* stakes = nullptr;
    void SetUp() override {
        HazardsWorld::SetUp();
        LoadLevel("spikes.json");
        stakes = Comp<WoodSpikes>("RisingStakes");
    }
    std::vector<float> Heights() const {
        std::vector<float> h;
        for (const auto& s : stakes->wood) h.push_back(s->transform()->localPosition().y);
        return h;
    }
};

TEST_F(Spikes, StakesRiseOneAfterAnotherToANewHeightOnEveryEntry) {
    std::vector<float> hidden = Heights();
    Comp<Rigidbody2D>("player")->SetGravityScale(0);
    Place("player", {3, 2.5f});  // in the zone, above the stakes' reach
    Run(0.1f);
    EXPECT_TRUE(stakes->triger);
    // Stake i starts rising (i + 1) x time after the entry and takes time to get there.
    Run(stakes->time * 1.5f);
    std::vector<float> h = Heights();
    EXPECT_GT(h[0], hidden[0]) << "the first is on its way";
    EXPECT_EQ(h[2], hidden[2]) << "the third has not started";
    Run(stakes->time * (stakes->wood.size() + 1));
    EXPECT_FALSE(stakes->triger) << "the run is over";
    std::vector<float> first = Heights();
    for (float y : first) {
        EXPECT_GE(y, stakes->min - 1e-4f);
        EXPECT_LE(y, stakes->max + 1e-4f);
    }
    Place("player", {-8, 2.5f});
    Run(0.2f);
    Place("player", {3, 2.5f});
    Run(stakes->time * (stakes->wood.size() + 2));
    EXPECT_NE(Heights(), first) << "every entry draws new heights";
    EXPECT_EQ(Health(), hitPoints) << "nobody stood on them";
}

// A stake rising under the player, the volley's spikes flying into it: each costs 1 and
// knocks the player away from the spike (a spike on its right pushes it left).
TEST_F(Spikes, ASpikeHurtsByOneAndKnocksThePlayerAwayFromIt) {
    struct Case {
        const char* what;
        Vec2 at;
        float gravity;
        bool fromRight;
    } cases[] = {
        {"the first stake rising under the player's left side", {0.2f, 0.5f}, 5, true},
        {"the first stake rising under the player's right side", {0.8f, 0.5f}, 5, false},
        {"the volley's rightmost spike flying up into the player from its left", {22.0f, 3.6f}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Place("player", c.at);
        Comp<Rigidbody2D>("player")->SetGravityScale(c.gravity);
        ASSERT_TRUE(RunUntil(2, [&] { return Health() < hitPoints; })) << "never hurt";
        EXPECT_EQ(Health(), hitPoints - 1);
        EXPECT_GT(Player()->knockbackCounter, 0);
        EXPECT_EQ(Player()->knockFromRight, c.fromRight);
        Run(0.05f);
        Vec2 v = Comp<Rigidbody2D>("player")->velocity();
        EXPECT_EQ(v.x < 0, c.fromRight) << "pushed away from the spike";
        EXPECT_GT(v.y, 0);
    }
}

TEST_F(Spikes, TheVolleyLaunchesEachSpikeAlongItsOwnUpHalfASecondAfterItStarts) {
    std::vector<Rigidbody2D*> spikes;
    for (Transform* t : Obj("SpikeVolley")->transform()->children())
        spikes.push_back(t->gameObject()->GetComponent<Rigidbody2D>());
    ASSERT_EQ(spikes.size(), 5u);
    Run(0.45f);
    for (Rigidbody2D* b : spikes) EXPECT_LT(b->velocity().Length(), 0.5f) << "not yet";
    Run(0.1f);
    for (Rigidbody2D* b : spikes) {
        Vec2 up = b->transform()->up();
        Vec2 v = b->velocity();
        EXPECT_NEAR(v.Length(), BackSpikes::kImpulse / b->mass(), 0.5f);
        EXPECT_GT(Vec2::Dot(v.Normalized(), up), 0.99f) << "along its own up";
    }
}

}  // namespace
