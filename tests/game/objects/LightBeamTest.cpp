// Light beams, mirrors and receivers on the lasers' fixture level (data/Level_Beams.json) and
// on a chain of mirrors (data/mirror_chain.json).
#include <algorithm>
#include <string>

#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/objects/RopeMove.hpp"
#include "game/objects/SpriteBasedLaser.hpp"
#include "game/objects/parentess.hpp"
#include "game/objects/tia.hpp"
#include "tests/game/objects/LevelWorld.hpp"

using namespace pk;
using namespace pk::test;

namespace {

using LightBeams = LevelWorld;

struct TurnAway {
    const char* how;
    const char* mirror;  // or "crate" (taken off the plate) or "source" (its beam switched off)
    float rotation;      // degrees, for a mirror turned by hand (the plate holds the lower one)
};

class Receiver : public LightBeams, public ::testing::WithParamInterface<TurnAway> {};

// The crate on the plate turns the lower mirror; the beam then runs source, upper mirror,
// lower mirror, receiver, and the receiver raises its gate. Turned away, the gate comes down.
TEST_P(Receiver, TwoMirrorsOntoItRaiseTheGateAndTurningOneAwayLowersIt) {
    Load("Level_Beams.json");
    auto* beam = Comp<tia>("light");
    auto* receiver = Comp<RopeMove>("receiver");
    GameObject* gate = Obj("receiver/Gate");
    const float down = WorldPos(gate).y, up = WorldPos(Obj("receiver/GateUp")).y;
    Run(0.5f);
    EXPECT_FALSE(receiver->move);
    GameObject* crate = Obj("crate1");
    crate->transform()->SetPosition({34, 0.6f});
    Run(3.5f);
    EXPECT_TRUE(receiver->move);
    EXPECT_NEAR(WorldPos(gate).y, up, 1e-4f) << "raised";
    EXPECT_EQ(receiver->GetComponent<SpriteRenderer>()->sprite(), receiver->lightActive);
    ASSERT_EQ(beam->Points.size(), 4u) << "source, two mirrors, the receiver";
    EXPECT_EQ(beam->lr->positionCount(), 4);
    EXPECT_NEAR(beam->Points[3].x, WorldPos(receiver->gameObject()).x - 0.42f, 1e-3f);

    if (std::string(GetParam().mirror) == "source")
        beam->SetEnabled(false);
    else if (std::string(GetParam().mirror) == "crate")
        crate->transform()->SetPosition({30, 0.6f});  // off the plate: the mirror turns back
    else
        Obj(GetParam().mirror)->transform()->SetRotation(GetParam().rotation);
    Run(0.8f);
    EXPECT_FALSE(receiver->move) << GetParam().how;
    Run(2);
    EXPECT_NEAR(WorldPos(gate).y, down, 1e-4f) << GetParam().how << ": back down";
    EXPECT_EQ(receiver->GetComponent<SpriteRenderer>()->sprite(), receiver->lighDeactive);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, Receiver,
    ::testing::Values(TurnAway{"the crate leaves the plate, the beam ends in the ground", "crate", 0},
                      TurnAway{"the upper mirror turned up, the beam leaves into the sky", "mirror1", 45},
                      TurnAway{"the upper mirror turned upright, the beam goes back to the level's left wall",
                               "mirror1", 90},
                      TurnAway{"the light switched off", "source", 0}));

struct Chain {
    int maxReflections;
    size_t points;
    bool lit;
};
class MirrorChain : public LightBeams, public ::testing::WithParamInterface<Chain> {};

// Twelve mirrors, one bounce each, then the receiver: 11 hit points at most by default.
TEST_P(MirrorChain, StopsAfterMaxReflectionsPlusOneHitPoints) {
    Load("mirror_chain.json");
    auto* beam = Comp<tia>("light");
    beam->maxReflections = GetParam().maxReflections;
    Run(0.2f);
    EXPECT_EQ(beam->Points.size(), GetParam().points);
    EXPECT_EQ(Comp<RopeMove>("receiver")->move, GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(Reflections, MirrorChain,
                         ::testing::Values(Chain{10, 12, false}, Chain{12, 14, true}, Chain{13, 14, true}));

TEST_F(LightBeams, AFirstRayIntoOpenSpaceIsDrawnOnAlongItsDirection) {
    Load("Level_Beams.json");
    auto* beam = Comp<tia>("light");
    beam->direction = {0, 1};
    Run(0.1f);
    ASSERT_EQ(beam->Points.size(), 2u);
    EXPECT_EQ(beam->Points[1], (beam->startPoint + Vec2{0, tia::Infinity}));
}

// The sweeping laser turns between its two angles for ever; the glow hung on its muzzle
// (rayEndPoint) goes with it.
TEST_F(LightBeams, TheSweepTurnsBetweenItsAnglesAndTheGlowHangsOnItsMuzzle) {
    Load("Level_Beams.json");
    GameObject* emitter = Obj("sweepLaser/Emitter");
    GameObject* glow = Obj("muzzleGlow");
    GameObject* muzzle = engine->Find(parentess::kEndPointName);
    ASSERT_NE(muzzle, nullptr);
    float lo = 0, hi = -180;
    Run(4.5f, [&] {
        float r = emitter->transform()->rotation();
        r = r > 0 ? r - 360 : r;
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        EXPECT_NEAR(Vec2::Distance(WorldPos(glow), WorldPos(muzzle)), 0, 1e-3f);
    });
    EXPECT_EQ(glow->transform()->parent(), muzzle->transform());
    EXPECT_NEAR(lo, -120, 0.5f);
    EXPECT_NEAR(hi, -60, 0.5f);
}

}  // namespace
