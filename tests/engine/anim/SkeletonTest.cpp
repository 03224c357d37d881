/*
 * Tests the skeleton without an engine: skin changes, the return to the setup pose, and how bone,
 * attachment and root transforms combine in the draw list. Sprites turns a skeleton into the list
 * of sprite names it would draw, which the first two tests compare. An AnimationState reaches the
 * skeleton through Apply, so a pose reset by hand stays until the next Apply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRig.hpp"
#include "engine/anim/skeleton/AnimationState.hpp"

namespace pk {
namespace {

std::vector<std::string> Sprites(Skeleton& s) {
    // World transforms have to be current before the draw list is built; the names are copied so
    // that they outlive the list.
    s.UpdateWorldTransform();
    std::vector<std::string> out;
    for (const SkeletonDrawItem& d : s.BuildDrawList()) out.emplace_back(d.sprite);
    return out;
}

TEST(Skeleton, SkinSwitchFallsBackToTheDefaultSkin) {
    Skeleton s(test::TestRig());
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"t/body", "t/smile"}));
    ASSERT_TRUE(s.SetSkin("red"));
    EXPECT_EQ(s.SkinName(), "red");
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"t/body_red", "t/smile"}));
    // A name that no skin has is refused and the current skin stays.
    EXPECT_FALSE(s.SetSkin("blue"));
    EXPECT_EQ(s.SkinName(), "red");
    ASSERT_TRUE(s.SetSkin("default"));
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"t/body", "t/smile"}));
}

TEST(Skeleton, SetupPoseResetUndoesAnimatedSlotsAndBones) {
    auto rig = test::TestRig();
    Skeleton s(rig);
    AnimationState state(rig);
    state.SetAnimation(0, "talk", true);
    state.Update(0.1f);
    state.Apply(s);
    s.Bone(2).rotation = 45;
    s.SetSkin("red");
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"t/body_red", "t/o"}));
    EXPECT_EQ(s.Slot(1).color, Color(1, 0, 0, 1));

    s.SetSlotsToSetupPose();
    // Resetting the slots brings back attachment and colour but keeps the chosen skin, hence the
    // red body.
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"t/body_red", "t/smile"}));
    EXPECT_EQ(s.Slot(1).color, Color::White());
    EXPECT_FLOAT_EQ(s.Bone(2).rotation, 45);  // slots only
    s.SetBonesToSetupPose();
    EXPECT_FLOAT_EQ(s.Bone(2).rotation, 0);
    // Applying the current state again shows the animation in the new skin at once.
    state.Apply(s);
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"t/body_red", "t/o"}));
}

TEST(Skeleton, DrawListComposesBonesAndAttachmentOffsets) {
    Skeleton s(test::TestRig());
    s.Bone(1).rotation = 90;  // the body turns the head with it
    s.color = Color(1, 1, 1, 0.5f);
    s.SetAttachment("mouth", "");
    s.SetAttachment("mouth", "smile");
    // Scale comes first, then the move: rig point (-0.6, 1) ends up at (10 - 1.2, 2), which is
    // (8.8, 2).
    s.UpdateWorldTransform(Affine::TRS({10, 0}, 0, {2, 2}));
    const auto& list = s.BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    // Head at body + (0, 0.5) turned 90 degrees: (-0.5, 1); the smile 0.1 further along.
    Vec2 mouth = list[1].transform.Apply({0, 0});
    EXPECT_NEAR(mouth.x, 10 + 2 * -0.6f, 1e-4);
    EXPECT_NEAR(mouth.y, 2 * 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.5f);
    EXPECT_FALSE(s.SetAttachment("mouth", "grin"));
}

}  // namespace
}  // namespace pk
