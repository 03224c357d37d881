/*
 * Runs the player into a rescue cage in a physics scene and checks what opens, sounds and is
 * stored, and how the cage and its character are dressed. Start loads the scene and sets the skin
 * and theme before the first frame; Touch then sends the player at the cage, and RunUntil waits
 * for the cage or its character to reach a state. Tests that go through several cases rebuild the
 * world for each one, so that no case sees what the one before left.
 */
#include "engine/anim/AnimatorComponent.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/SetupLevel.hpp"
#include "game/objects/Cages.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// cage.json: a rescue cage holding skin 12 at x 4, the player at 0.
struct CageWorld : HazardsWorld {
    Cages* cage = nullptr;
    // The cage's skin and the theme are set between Load and the first Frame, so that frame
    // already runs with them. Ownership is stored before the load, so it holds from the start of
    // the scene.
    void Start(int skinId, bool owned, TypeMap theme = TypeMap::Jungle) {
        if (owned) GameData::UnlockSkin(skinId);
        Load("cage.json");
        cage = Comp<Cages>("RescueCage");
        cage->skinId = skinId;
        SetupLevel::Instance()->typeMap = theme;
        GameData::SetHeathPlayer(hitPoints);
        Frame();
    }
    SkeletonAnimation* Character() const { return Comp<SkeletonAnimation>("RescueCage/Character"); }
    // Empty when the character has no skeleton.
    std::string SkinShown() const {
        const Skeleton* s = Character()->skeleton();
        return s ? std::string(s->SkinName()) : "";
    }
    // From x 2.6 at 4 units a second the player covers the 1.4 to the cage's centre at x 4 in 0.35
    // s, well inside the 1 s that the tests allow.
    void Touch() {
        Place("player", {2.6f, 0.5f});
        Comp<Rigidbody2D>("player")->SetVelocity({4, 0});
    }
};

TEST_F(CageWorld, SkinTwelveIsDressedAsSkin12AndKeptForTheEndOfTheLevelWhenFreed) {
    Start(12, false);
    EXPECT_EQ(SkinShown(), "skin_12") << "the two-digit name, not skin_012";
    EXPECT_EQ(Character()->rig, "player");
    EXPECT_TRUE(Obj("RescueCage/Help")) << "the help bubble shows while it is shut";

    Touch();
    ASSERT_TRUE(RunUntil(1, [&] { return cage->isOpend; })) << "touching the cage did not open it";
    EXPECT_EQ(LevelManager::Instance()->skinIDRescue, 12);
    EXPECT_EQ(Count("destroyCage"), 1);
    EXPECT_GT(Comp<Rigidbody2D>("player")->velocity().y, 15) << "the hop out of the cage";
    EXPECT_EQ(engine->Find("RescueCage/Help"), nullptr) << "hidden";
    EXPECT_FALSE(Comp<BoxCollider2D>("RescueCage/Touch")->enabled());
    EXPECT_FALSE(Comp<BoxCollider2D>("RescueCage/Body")->enabled());

    ASSERT_TRUE(RunUntil(2, [&] { return Character()->CurrentAnimation() == "laugh"; }))
        << "the freed one never laughed";
    EXPECT_TRUE(Comp<AnimatorComponent>("RescueCage/Lid")->animator()->IsInState("Open"));
    EXPECT_EQ(Count("rescueSmile"), 1);

    // The colliders are off by now, so a second run at the cage finds nothing to touch.
    Touch();
    Run(1);
    EXPECT_EQ(Count("destroyCage"), 1) << "it opens once";
}

TEST_F(CageWorld, ASkinAlreadyOwnedOpensTheCageButIsNotOfferedAgain) {
    Start(12, true);
    Touch();
    ASSERT_TRUE(RunUntil(1, [&] { return cage->isOpend; }));
    // 0 means that no skin waits for the end of the level; the cage still breaks and its character
    // still laughs.
    EXPECT_EQ(LevelManager::Instance()->skinIDRescue, 0);
    EXPECT_EQ(Count("destroyCage"), 1);
    EXPECT_TRUE(RunUntil(2, [&] { return Character()->CurrentAnimation() == "laugh"; }));
}

// The caged character is drawn as the player is: skins 0 to 18 as two-digit skins of the
// normal rig, 19 to 21 as characters with rigs of their own.
TEST_F(CageWorld, EveryKindOfSkinIsDressedAsThePlayerWouldBe) {
    struct Case {
        int skin;
        const char* rig;
        const char* skinName;  // "" for a rig of its own (its default skin)
    } cases[] = {{0, "player", "skin_00"},
                 {5, "player", "skin_05"},
                 {18, "player", "skin_18"},
                 {19, "player19", "default"},
                 {21, "player21", "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        // A fresh world for each skin, as the fixture is set up once per test.
        TearDown();
        SetUp();
        Start(c.skin, false);
        EXPECT_EQ(Character()->rig, c.rig);
        EXPECT_EQ(SkinShown(), c.skinName);
    }
}

TEST_F(CageWorld, TheCageWearsTheLevelsTheme) {
    for (TypeMap theme : {TypeMap::Jungle, TypeMap::Factory}) {
        TearDown();
        SetUp();
        Start(3, false, theme);
        const auto& sprites = theme == TypeMap::Factory ? cage->factory : cage->jumgle;
        // Eight renderers share five sprites: the first two have their own, the rest go in pairs,
        // so renderers 4 and 5 both show sprite 3.
        const size_t expected[8] = {0, 1, 2, 2, 3, 3, 4, 4};
        // Fatal on a mismatch, since the loop indexes all eight.
        ASSERT_EQ(cage->listImg.size(), 8u);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(cage->listImg[i]->sprite(), sprites[expected[i]]) << "renderer " << i;
    }
}

}  // namespace
