/*
 * Plays one scene of moving platforms and a lever-operated gate, and judges them mostly by where
 * their objects stand after a stretch of simulated time. Each test loads platforms.json again,
 * finds its objects by name and lets Run advance the world, sometimes sampling positions through a
 * callback on the way. Expected positions and times depend on values in that scene, so the two
 * must change together.
 */
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/objects/Move2Platform1.hpp"
#include "game/objects/MoveForSecon.hpp"
#include "game/objects/MovingPlatform.hpp"
#include "game/objects/MvPlatformVisiblePoints.hpp"
#include "game/objects/NewMovingPlatform.hpp"
#include "tests/game/objects/ObjectsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

using Platforms = ObjectsWorld;

// Distance of p from the straight line through a and b.
float OffLine(Vec2 p, Vec2 a, Vec2 b) { return std::fabs(Vec2::Cross(b - a, p - a)) / Vec2::Distance(a, b); }

TEST_F(Platforms, CircuitGoesRoundInOrderAndCrossesStraightFromTheLastToTheFirst) {
    Load("platforms.json");
    GameObject* platform = Obj("circuitPlatform");
    // These must match the scene's points. They form a 3-4-5 triangle, so B lies 12 / 5 = 2.4 off
    // the line from C to A, far beyond the 0.001 allowed below.
    const std::vector<std::pair<std::string, Vec2>> points = {{"A", {0, 0}}, {"B", {4, 0}}, {"C", {4, 3}}};
    std::vector<std::string> visits;
    float worstOffCA = 0;
    Run(4.0f, [&] {
        Vec2 p = PosOf(platform);
        for (auto& [name, at] : points)
            if (Vec2::Distance(p, at) < 1e-4f && (visits.empty() || visits.back() != name)) visits.push_back(name);
        // Only the leg after C is measured; reaching A changes visits.back() and ends the sampling
        // until C comes round again.
        if (!visits.empty() && visits.back() == "C") worstOffCA = std::max(worstOffCA, OffLine(p, {4, 3}, {0, 0}));
    });
    // Has to be fatal, since begin() + 5 below would run past the end of a shorter list.
    ASSERT_GE(visits.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(visits.begin(), visits.begin() + 5),
              (std::vector<std::string>{"A", "B", "C", "A", "B"}));
    EXPECT_LT(worstOffCA, 1e-3f) << "from C the platform heads straight for A, not back through B";
}

TEST_F(Platforms, NewMovingPlatformBeginsOnItsFirstPointWhateverTheSelection) {
    Load("platforms.json");
    auto* circuit = Comp<NewMovingPlatform>("fresh");
    Frame();
    EXPECT_EQ(PosOf(Obj("freshPlatform")), (Vec2{20, 0}));
    EXPECT_EQ(circuit->currentPoint.Get(), Obj("P1"));
    EXPECT_EQ(circuit->pointSelection, 2) << "kept from the scene";
    Run(1.0f);
    EXPECT_NEAR(PosOf(Obj("freshPlatform")).x, 22.0f, 0.05f);
    EXPECT_FLOAT_EQ(PosOf(Obj("freshPlatform")).y, 0.0f) << "on its way to the second point, not the third";
}

TEST_F(Platforms, CrusherStartDelayRunsOnRealTimeAndItsLoopStartsOverWithTheDrop) {
    Load("platforms.json");
    GameObject* platform = Obj("crusherPlatform");
    Time::SetTimeScale(0);
    Run(1.5f);
    EXPECT_EQ(PosOf(platform), (Vec2{40, 5})) << "placed on its start point, waiting while paused";
    Time::SetTimeScale(1);
    // For a one-second exponential ease-in, halfway through means a fall of 5 x 2^-5, about 0.16,
    // so y is near 4.84 and within the bounds below.
    Run(0.5f);
    // Had the delay waited for game time it would still hold for half a second here.
    float y = PosOf(platform).y;
    EXPECT_LT(y, 4.99f);
    EXPECT_GT(y, 4.0f) << "an exponential ease-in starts slowly";
    EXPECT_FALSE(Comp<ParticleSystem>("dust")->isPlaying());
    Run(0.55f);
    EXPECT_FLOAT_EQ(PosOf(platform).y, 0.0f);
    EXPECT_TRUE(Comp<ParticleSystem>("dust")->isPlaying()) << "dust on landing";
    Run(1.5f);  // 0.5 s at the bottom, 1 s back up
    EXPECT_NEAR(PosOf(platform).y, 5.0f, 0.1f);
    // A start delay repeated in the loop would keep the platform at the top for about another
    // second, and y would still be 5.
    Run(0.9f);
    EXPECT_LT(PosOf(platform).y, 4.0f) << "the next pass begins with the drop";
}

TEST_F(Platforms, MoveForSeconRestsTheDifferenceOfDelayAndMoveAtEachEnd) {
    Load("platforms.json");
    GameObject* platform = Obj("shuttlePlatform");
    double restStart = -1;
    std::vector<std::pair<float, double>> rests;  // where, how long
    float restAt = 0;
    Vec2 last = PosOf(platform);
    // With a 3 s delay and 2 s moves the fourth rest ends at 3 + 3 x (2 + 1) = 12 s. A rest is
    // recorded only once the platform moves again, so 12.5 s is just enough.
    Run(12.5f, [&] {
        Vec2 p = PosOf(platform);
        bool still = p == last;
        if (still && restStart < 0) {
            restStart = time();
            restAt = p.x;
        } else if (!still && restStart >= 0) {
            rests.emplace_back(restAt, time() - restStart);
            restStart = -1;
        }
        last = p;
    });
    // The first rest is the wait before the first move; then 1 s at each end.
    ASSERT_GE(rests.size(), 4u);
    EXPECT_FLOAT_EQ(rests[0].first, 60.0f);
    EXPECT_NEAR(rests[0].second, 3.0f, 0.05);
    EXPECT_FLOAT_EQ(rests[1].first, 62.0f);
    EXPECT_NEAR(rests[1].second, 1.0f, 0.05);
    EXPECT_FLOAT_EQ(rests[2].first, 58.0f);
    EXPECT_NEAR(rests[2].second, 1.0f, 0.05);
    EXPECT_FLOAT_EQ(rests[3].first, 62.0f);
}

TEST_F(Platforms, LeverPairOpensOnlyForUpDownUpAndClosesWhenAnyLeverChanges) {
    Load("platforms.json");
    auto* gate = Comp<Move2Platform1>("gate");
    GameObject* levers[] = {Obj("lever1"), Obj("lever2"), Obj("lever3")};
    auto set = [&](float a, float b, float c) {
        levers[0]->transform()->SetRotation(a);
        levers[1]->transform()->SetRotation(b);
        levers[2]->transform()->SetRotation(c);
    };
    struct Row {
        float a, b, c;
        bool opens;
    };
    // Up means leaning counter-clockwise and down clockwise: 350 counts as -10 and 200 as -160.
    // The last row shows that an upright lever at 0 is not up.
    const Row rows[] = {
        {30, -30, 30, true}, {30, 350, 30, true},   {30, 200, 30, true},  // 350 and 200 lean clockwise
        {30, 30, 30, false}, {-30, -30, 30, false}, {30, -30, -30, false}, {0, -30, 30, false},
    };
    Frame();
    for (const Row& r : rows) {
        set(0, 0, 0);
        // Doors opened by the row before need time to close, otherwise the check for movement
        // would read their leftover position.
        Run(1.5f);
        ASSERT_EQ(PosOf(Obj("leftDoor")), (Vec2{80, 0}));
        set(r.a, r.b, r.c);
        EXPECT_EQ(gate->CombinationSet(), r.opens) << r.a << " " << r.b << " " << r.c;
        Run(0.1f);
        bool moved = PosOf(Obj("leftDoor")).x < 80;
        EXPECT_EQ(moved, r.opens) << r.a << " " << r.b << " " << r.c;
    }
    set(30, -30, 30);
    Run(1.5f);
    EXPECT_EQ(PosOf(Obj("leftDoor")), (Vec2{78, 0}));
    EXPECT_EQ(PosOf(Obj("rightDoor")), (Vec2{83, 0}));
    levers[2]->transform()->SetRotation(-10);
    Run(1.5f);
    EXPECT_EQ(PosOf(Obj("leftDoor")), (Vec2{80, 0})) << "back to where it started";
    EXPECT_EQ(PosOf(Obj("rightDoor")), (Vec2{81, 0}));
}

TEST_F(Platforms, PathWalksBackAndForth) {
    Load("platforms.json");
    auto* path = Comp<MvPlatformVisiblePoints>("path");
    auto walk = [](MvPlatformVisiblePoints* p, int n) {
        std::vector<std::string> out;
        auto it = p->GetPathEnumerator();
        // The path has no end while it has points, so n bounds the walk. MoveNext runs before the
        // first Current.
        for (int i = 0; i < n && it.MoveNext(); ++i) out.push_back(it.Current()->name());
        return out;
    };
    EXPECT_EQ(walk(path, 7), (std::vector<std::string>{"q0", "q1", "q2", "q1", "q0", "q1", "q2"}));
    // With a single point there is no neighbour to turn to, so the same point is returned each
    // time.
    path->Points.resize(1);
    EXPECT_EQ(walk(path, 3), (std::vector<std::string>{"q0", "q0", "q0"}));
    path->Points.clear();
    EXPECT_FALSE(path->GetPathEnumerator().MoveNext());
}

}  // namespace
