/*
 * Measures how the player moves by pressing keys for an exact number of frames and reading
 * position and velocity back. The fixture lets the player settle on the ground first, so that the
 * tests start from rest. Results are printed as well as checked, so the actual numbers can be read
 * even when a test passes. Times come from frame counts at 60 frames a second.
 */
#include <cstdio>

#include "BuildPaths.hpp"
#include "ContentFixture.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/PlayerController.hpp"

using namespace pk;

namespace {

// The shipped Player prefab on flat ground, driven by keys; the numbers it must hit are the
// ones docs/player-feel.md promises the level designer.
struct PlayerFeel : test::ContentWorld {
    PlayerController* pc = nullptr;
    Rigidbody2D* body = nullptr;

    void SetUp() override {
        ContentWorld::SetUp();
        LoadFile(std::string(PK_TEST_DATA_DIR) + "/feel_ground.json");
        GameObject* p = engine->FindWithTag("Player");
        ASSERT_NE(p, nullptr);
        pc = p->GetComponent<PlayerController>();
        body = p->GetComponent<Rigidbody2D>();
        ASSERT_TRUE(pc && body);
        // Half a second for the body to come to rest; the tests take their rest height and start
        // position from here.
        Frames(30);  // settle
        ASSERT_TRUE(pc->isGrounded);
    }
    Vec2 Pos() const { return pc->transform()->position(); }
};

TEST_F(PlayerFeel, ReachesRunningSpeedWellUnderASecondAndStopsShort) {
    Key("right", true);
    std::vector<float> speed;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        speed.push_back(body->velocity().x);
    }
    // The speed after three seconds of running counts as the top speed.
    float top = speed.back();
    size_t at90 = 0;
    while (at90 < speed.size() && speed[at90] < 0.9f * top) ++at90;
    // The index counts from 0, so one is added: index 29 means 30 frames, or 0.50 s.
    float t90 = static_cast<float>(at90 + 1) / 60;
    std::printf("[ feel     ] top speed %.2f u/s, 90%% after %.2f s\n", top, t90);
    EXPECT_GT(top, 6.0f);
    EXPECT_LT(top, 8.5f);
    EXPECT_LT(t90, 0.65f);
    EXPECT_TRUE(pc->isGrounded);  // running on the flat never counts as airborne

    float x0 = Pos().x;
    Key("right", false);
    // A second and a half without input, after which the player must have stopped.
    Frames(90);
    float slide = Pos().x - x0;
    std::printf("[ feel     ] slides %.2f u after release\n", slide);
    EXPECT_LT(slide, 1.2f);
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);
}

TEST_F(PlayerFeel, AJumpClearsAboutThreeUnitsAndTheLandingPuffsDust) {
    float rest = Pos().y;
    // A short tap: the key is down for two frames, and the counting of air frames starts after
    // them.
    Key("up", true);
    Frames(2);
    Key("up", false);
    float peak = rest;
    int framesUp = 0, airFrames = 0;
    bool landed = false;
    ParticleSystem* dust = pc->eff.Get();
    ASSERT_NE(dust, nullptr);
    int dustAtLanding = 0;
    for (int i = 0; i < 120 && !landed; ++i) {
        Frames(1);
        ++airFrames;
        // Each new highest point also records its frame, so framesUp ends as the time of the apex.
        if (Pos().y > peak) {
            peak = Pos().y;
            framesUp = airFrames;
        }
        // The first ten frames are skipped, so a grounded flag still set right after take-off is
        // not taken for a landing.
        if (airFrames > 10 && pc->isGrounded) {
            landed = true;
            dustAtLanding = dust->particleCount();
        }
    }
    float height = peak - rest;
    std::printf("[ feel     ] jump %.2f u high, apex after %.2f s, grounded again after %.2f s\n", height,
                framesUp / 60.0f, airFrames / 60.0f);
    ASSERT_TRUE(landed);
    EXPECT_GT(height, 2.8f);
    EXPECT_LT(height, 3.4f);
    EXPECT_GT(dustAtLanding, 0);
    Frames(30);
    EXPECT_NEAR(Pos().y, rest, 0.02f);  // no bounce left over
    EXPECT_NEAR(body->velocity().y, 0, 0.05f);
}

TEST_F(PlayerFeel, ARunningJumpCrossesAFourUnitGap) {
    Key("right", true);
    Frames(60);
    float x0 = Pos().x, rest = Pos().y;
    Key("up", true);
    Frames(2);
    Key("up", false);
    int i = 0;
    // Runs at least ten frames, because the player may still be at rest height just after
    // take-off. After that it ends once the player is back within 0.01 units of that height, or
    // after 120 frames.
    do {
        Frames(1);
    } while (++i < 120 && (i < 10 || Pos().y > rest + 0.01f));
    float reach = Pos().x - x0;
    std::printf("[ feel     ] running jump covers %.2f u\n", reach);
    // The right key is still held, so this is the distance of a full running jump, with a unit to
    // spare over the four-unit gap.
    EXPECT_GT(reach, 5.0f);
}

}  // namespace
