/*
 * Runs the transform tweens on real engine objects with a runner that the test steps by hand. It
 * checks values half way, then kills with completion, then destroys the object under a running
 * tween.
 */
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/TweenAdapters.hpp"

using namespace pk;

TEST(TweenAdapters, TransformTweensMoveTurnScaleAndStopWithTheirObject) {
    Engine e(PK_CONTENT_DIR);
    TweenRunner runner;
    runner.SetDefaultEase(Ease::Linear);
    GameObject* parent = e.CreateObject("Platform");
    // Parented at the origin, so moving the parent puts the child at world (10, 0) with local
    // position zero.
    GameObject* child = e.CreateObject("Coin", parent->transform());
    parent->transform()->SetPosition({10, 0});
    Transform* t = child->transform();

    DOMove(runner, t, {14, 2}, 1);     // world space, under a moved parent
    DOLocalRotate(runner, t, 270, 1);  // the short way: -90
    DOScale(runner, t, 3.0f, 1);
    runner.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t->position().x, 12.0f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(t->localRotation(), -45.0f);
    EXPECT_EQ(t->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(DOKill(runner, t, true), 3);
    EXPECT_EQ(t->position(), (Vec2{14, 2}));
    // The turn passes through -45 but must end on the angle that was asked for, not on the
    // equivalent -90.
    EXPECT_EQ(t->localRotation(), 270.0f);

    // One tween per axis, side by side.
    DOLocalMoveX(runner, t, 0, 1);
    DOLocalMoveY(runner, t, 0, 2);
    runner.Update(1, 1);
    EXPECT_EQ(t->localPosition(), (Vec2{0, 1}));

    e.Destroy(child);
    // The y tween still has a second to run, so the next update has to find its target gone and
    // drop it.
    e.Frame(1.0f / 60);  // destruction at the end of the frame
    runner.Update(0.5f, 0.5f);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}
