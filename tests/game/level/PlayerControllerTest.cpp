/*
 * Drives the player in a built level with key presses, set velocities and stored skin numbers,
 * then checks the physics body, the jump sound count and the active rig. Each test calls Build
 * first and steps the engine itself, since input and motion only take effect as frames run. The
 * movement tests first let the player settle on the ground.
 */
#include "LevelFixture.hpp"
#include "engine/anim/SkeletonAnimation.hpp"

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
    // With the key up, these frames let the last jump land, so the count read next no longer
    // changes by itself.
    Frames(120);
    int jumps = Count("jump");
    // In the air, a jump press does nothing.
    body->SetVelocity({0, 8});
    Frames(3);
    // Without this check, a player still on the ground would make the press below a legal jump.
    ASSERT_FALSE(player->isGrounded);
    Key("up", true);
    Frames(3);
    EXPECT_EQ(Count("jump"), jumps);
}

TEST_F(LevelTest, KnockBackDirectionAndDurationAndTheVerticalCap) {
    Build();
    Frames(30);
    // Drag would slow the body between steps and blur the exact sideways speed checked below.
    body->SetLinearDrag(0);
    player->knockback = 10;
    player->knockbackLength = 0.4f;
    player->knockFromRight = true;
    // A counter above zero is what sets the knock-back going. The hit comes from the right, so the
    // player is thrown left and x is negative.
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
    // The cap limits falling too: -20 is cut to -3, then gravity takes off 0.5886, giving about
    // -3.59, just inside the bound of -3.6.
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
    // Right is still held, so moving off now proves that both keys had been read and had cancelled
    // out.
    Key("left", false);
    Frames(30);
    EXPECT_GT(player->transform()->position().x, x0 + 0.5f);
}

TEST_F(LevelTest, TheStoredSkinShowsItsRigDressedAndHidingShowsNone) {
    Build();
    // Points at the player's own references, so the loop below can fill them. The order matches
    // rigs, and a case's rig number indexes both.
    Ref<SkeletonAnimation>* slots[] = {&player->normalSkin, &player->pantherSkin, &player->skinRig20,
                                       &player->fishAnim};
    const char* rigs[] = {"player", "player19", "player20", "player21"};
    for (int i = 0; i < 4; ++i) {
        auto* anim = engine->CreateObject(rigs[i], player->transform())->AddComponent<SkeletonAnimation>();
        anim->rig = rigs[i];
        *slots[i] = Ref<SkeletonAnimation>(anim);
    }
    // Numbers 19, 20 and 21 each have a rig of their own, while 7 and 18 are skins on the normal
    // one. 22 and -3 lie outside the range and fall back to skin_00.
    struct Case {
        int stored, rig;
        const char* skin;  // worn by the normal rig
    } cases[] = {{7, 0, "skin_07"}, {18, 0, "skin_18"}, {19, 1, nullptr},  {20, 2, nullptr},
                 {21, 3, nullptr},  {22, 0, "skin_00"}, {-3, 0, "skin_00"}};
    for (const Case& c : cases) {
        player->HideSkins();
        for (auto* r : slots) ASSERT_FALSE((*r)->gameObject()->activeSelf()) << c.stored;
        GameData::SetSelectedSkin(c.stored);
        player->SetDefaultSkin();
        player->SetSkinPlayer();
        EXPECT_EQ(player->skeletonAnimation.Get(), slots[c.rig]->Get()) << c.stored;
        for (int i = 0; i < 4; ++i) EXPECT_EQ((*slots[i])->gameObject()->activeSelf(), i == c.rig) << c.stored;
        if (c.skin) {
            EXPECT_EQ(player->normalSkin->skeleton()->SkinName(), c.skin) << c.stored;
        }
    }
}
