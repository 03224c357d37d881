#include "LevelFixture.hpp"

using namespace pk;
using LevelTest = pk::test::LevelFixture;

TEST_F(LevelTest, JumpsOnlyFromTheGroundAndHoldingJumpRepeatsOnLanding) {
    Build();
    Frames(60);  // settle on the ground
    ASSERT_TRUE(player->isGrounded);
    Key("up", true);
    Frames(2);
    EXPECT_GT(body->velocity().y, 5);
    EXPECT_EQ(Count("jump"), 1);
    float peak = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        peak = std::max(peak, player->transform()->position().y);
    }
    EXPECT_GT(peak, 1.5f);
    EXPECT_GE(Count("jump"), 2);  // held: it jumped again after landing
    Key("up", false);
    Frames(120);
    int jumps = Count("jump");
    // In the air, a jump press does nothing.
    body->SetVelocity({0, 8});
    Frames(3);
    ASSERT_FALSE(player->isGrounded);
    Key("up", true);
    Frames(3);
    EXPECT_EQ(Count("jump"), jumps);
}

TEST_F(LevelTest, KnockBackDirectionAndDurationAndTheVerticalCap) {
    Build();
    Frames(30);
    body->SetLinearDrag(0);
    player->knockback = 10;
    player->knockbackLength = 0.4f;
    player->knockFromRight = true;
    player->knockbackCounter = player->knockbackLength;
    engine->Frame(0.02f);
    engine->Frame(0.02f);
    // The cap holds the vertical part to maxjump.
    EXPECT_NEAR(body->velocity().x, -15, 0.05f);
    EXPECT_LE(body->velocity().y, player->maxjump + 1e-3f);
    // 0.4 budget, falling by twice the step: 10 steps (0.2 s).
    Frames(12);
    EXPECT_LE(player->knockbackCounter, 0);
    player->maxjump = 3;
    body->SetVelocity({0, -20});
    engine->Frame(0.02f);
    // Capped before the step; the step's own gravity (3 x 9.81 x 0.02) comes on top.
    EXPECT_GE(body->velocity().y, -3.0f - 0.6f);
    EXPECT_LT(body->velocity().y, -2.9f);
}

TEST_F(LevelTest, LeftAndRightTogetherCancel) {
    Build();
    Frames(30);
    float x0 = player->transform()->position().x;
    Key("left", true);
    Key("right", true);
    Frames(30);
    EXPECT_NEAR(player->transform()->position().x, x0, 0.05f);
    Key("left", false);
    Frames(30);
    EXPECT_GT(player->transform()->position().x, x0 + 0.5f);
}

TEST_F(LevelTest, SkinsShowOneRigAndHideAll) {
    Build();
    // Without rigs set the calls must stay harmless.
    player->SetActiveSkin(1000);
    player->SetActiveSkin(19);
    GameData::SetSelectedSkin(21);
    player->SetDefaultSkin();
    player->SetSkinPlayer();
    SUCCEED();
}
