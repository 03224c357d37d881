/*
 * Runs particle systems inside a real Engine at a fixed 60 frames per second and checks how many
 * particles live and what the state queries answer at chosen moments. Time moves only through
 * RunFor, so each check depends on the frames run so far in that test. Every scenario builds its
 * own Engine, which keeps particles and random state from leaking between them.
 */
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace pk;

namespace {
constexpr float kDt = 1.0f / 60;

// Sets up a one-shot system that emits for one second. The steady rate is zero, so every particle
// counted comes from the burst.
ParticleSystem* MakeBurst(Engine& e, ParticleBurst burst, float lifetime) {
    GameObject* go = e.CreateObject("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->startLifetime = lifetime;
    ps->bursts = {burst};
    return ps;
}

void RunFor(Engine& e, float seconds) {
    // Rounds to the nearest frame count, because a float division such as 0.1 / kDt may land just
    // under 6 and truncation would then lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) e.Frame(kDt);
}
}  // namespace

TEST(Particles, BurstsEmitTheirCountAndParticlesDieAtTheEndOfTheirLifetime) {
    // Both counts in a burst are equal, so the expected number is exact. The burst with three
    // cycles fires at 0.2, 0.3 and 0.4 s: none by 0.15 s, two by 0.35 s (10 particles), all by 0.9
    // s (15). Sample times keep a few frames away from each event, so the exact frame it falls on
    // does not matter.
    struct Case {
        ParticleBurst burst;
        float lifetime;
        float at;
        int alive;
    } cases[] = {
        {{0, 12, 12, 1, 0.01f}, 0.5f, 0.1f, 12}, {{0, 12, 12, 1, 0.01f}, 0.5f, 0.45f, 12},
        {{0, 12, 12, 1, 0.01f}, 0.5f, 0.55f, 0}, {{0.2f, 5, 5, 3, 0.1f}, 2, 0.15f, 0},  // not yet
        {{0.2f, 5, 5, 3, 0.1f}, 2, 0.35f, 10},                                          // two of three cycles
        {{0.2f, 5, 5, 3, 0.1f}, 2, 0.9f, 15},
    };
    for (const Case& c : cases) {
        Engine e{PK_TEST_DATA_DIR};
        ParticleSystem* ps = MakeBurst(e, c.burst, c.lifetime);
        RunFor(e, c.at);
        EXPECT_EQ(ps->particleCount(), c.alive) << "burst at " << c.burst.time << ", " << c.at << " s in";
    }
}

TEST(Particles, AOneShotSystemStopsPlayingOnceItsParticlesAreGone) {
    Engine e{PK_TEST_DATA_DIR};
    ParticleSystem* ps = MakeBurst(e, {0, 8, 8, 1, 0.01f}, 1.5f);
    RunFor(e, 0.5f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    RunFor(e, 0.6f);  // past the duration, particles still flying
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    EXPECT_EQ(ps->particleCount(), 8);
    // Now 1.6 s in, past the 1.5 s lifetime of the particles born at the start.
    RunFor(e, 0.5f);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, PlayingAFinishedOneShotAgainFiresItsBurstWhileOldParticlesFly) {
    Engine e{PK_TEST_DATA_DIR};
    ParticleSystem* ps = MakeBurst(e, {0, 8, 8, 1, 0.01f}, 1.5f);
    RunFor(e, 1.1f);
    ASSERT_FALSE(ps->isEmitting());
    ps->Play();
    // At 1.2 s the first eight still have 0.3 s to live, so both bursts count: 8 + 8. The last
    // check at 1.3 s is also before they die.
    RunFor(e, 0.1f);
    EXPECT_EQ(ps->particleCount(), 16);
    ps->Play();  // still emitting: no second burst
    RunFor(e, 0.1f);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST(Particles, RateStopAndEmissionSwitch) {
    Engine e{PK_TEST_DATA_DIR};
    auto* ps = e.CreateObject("Smoke")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30;
    // Longer than the two seconds this test runs, so no particle dies of age and the counts change
    // only through emission and Stop.
    ps->startLifetime = 10;
    RunFor(e, 1);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();  // keeps what is in flight
    RunFor(e, 0.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->enableEmission = false;
    ps->Play();
    RunFor(e, 0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    ps->maxParticles = 5;
    // A direct Emit works with emission switched off, but is still capped by maxParticles.
    ps->Emit(9);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST(Particles, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        Engine e{PK_TEST_DATA_DIR};
        // Seeded before the system exists, so all its random draws come from the chosen seed.
        e.random().Seed(seed);
        auto* ps = e.CreateObject("Dust")->AddComponent<ParticleSystem>();
        ps->shape = ParticleShape::Circle;
        ps->startSpeed = FloatRange(1, 4);
        ps->gravityModifier = 1;
        ps->simulationSpace = SimulationSpace::World;
        RunFor(e, 0.5f);
        std::vector<Vec2> at;
        for (auto& p : ps->particles()) at.push_back(p.position);
        return at;
    };
    std::vector<Vec2> a = run(7), b = run(7), c = run(8);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
