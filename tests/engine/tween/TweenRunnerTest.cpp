/*
 * Checks single tweens on the runner: loops, delays, value types, completion, handle reuse, time
 * sources, pausing and callbacks that change the runner in mid-update. The fixture's MoveX counts
 * each read and write of its box, so a test can show that a waiting or orphaned tween left its
 * target alone. Tweens are followed by handle, and a handle must go inert once its tween ends,
 * even when another tween takes over the slot.
 */
#include "TweenTestFixture.hpp"

using namespace pk;
using pk::test::Box;
using pk::test::TweenTest;

namespace {
struct LoopCase {
    LoopType type;
    int loops;
    float time;
    float value;
    int stepCompletes;
    bool active;  // still running at that time
};

// 0 -> 10 over one second.
const LoopCase kLoopCases[] = {
    {LoopType::Restart, 3, 1.25f, 2.5f, 1, true},      {LoopType::Restart, 3, 2.5f, 5.0f, 2, true},
    {LoopType::Restart, 3, 3.0f, 10.0f, 3, false},     {LoopType::Yoyo, 3, 1.25f, 7.5f, 1, true},
    {LoopType::Yoyo, 3, 2.5f, 5.0f, 2, true},          {LoopType::Yoyo, 3, 3.0f, 10.0f, 3, false},
    {LoopType::Yoyo, 2, 2.0f, 0.0f, 2, false},         {LoopType::Incremental, 3, 1.25f, 12.5f, 1, true},
    {LoopType::Incremental, 3, 3.0f, 30.0f, 3, false}, {LoopType::Restart, -1, 7.25f, 2.5f, 7, true},
    {LoopType::Yoyo, -1, 101.5f, 5.0f, 101, true},
};
}  // namespace

// For example, at 1.25 s a Restart loop is a quarter into its second pass and gives 2.5, a Yoyo
// loop is on its way back at 7.5, and an Incremental loop has added a quarter to the first 10,
// giving 12.5. A finished tween holds its last value and does not wrap to the start.
TEST_F(TweenTest, LoopModesGiveKnownValuesAtKnownTimes) {
    for (const auto& c : kLoopCases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " loops " << c.loops << " t " << c.time);
        Box b;
        int steps = 0, completes = 0;
        TweenHandle h =
            MoveX(b, 10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Run(c.time);
        EXPECT_FLOAT_EQ(b.x, c.value);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(runner.IsActive(h), c.active);
        EXPECT_EQ(completes, c.active ? 0 : 1);
        // No finite case lasts longer than 3 s, so five more seconds finish each of them, while
        // endless loops must still not have completed.
        Run(5);
        EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
        // Endless cases would otherwise carry on with callbacks that refer to locals of this
        // iteration.
        runner.KillAll();
    }
}

// A pass of zero length uses up no time, so looping it endlessly within one update would never
// return.
TEST_F(TweenTest, AnEndlessLoopOfNothingPlaysOnceInsteadOfSpinning) {
    int completes = 0;
    TweenHandle h = MoveX(box, 4, 0).SetLoops(-1).OnComplete([&] { ++completes; });
    runner.Update(0.25f, 0.25f);
    EXPECT_EQ(box.x, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(runner.IsActive(h));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    MoveX(box, 10, 1).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(box.sets, 0);
    // Not even the getter may run during the delay; a start value read too early would miss the
    // change to 4 below.
    EXPECT_EQ(box.gets, 0);
    box.x = 4;  // moved by something else while the tween waits
    Run(0.75f);
    EXPECT_FLOAT_EQ(box.x, 7.0f);  // half way from 4 to 10
    Run(0.75f);
    EXPECT_EQ(box.x, 10.0f);
}

// From runs towards the value the box has now, 8, so that value has to be read before the from
// value 2 is written over it.
TEST_F(TweenTest, FromShowsItsStartAtOnceAndEndsOnTheCurrentValue) {
    box.x = 8;
    auto h = runner
                 .From(
                     box.life, &box, [this] { return box.x; }, [this](float v) { box.x = v; }, 2.0f, 1.0f)
                 .SetDelay(0.5f);
    runner.Update(0.25f, 0.25f);
    EXPECT_EQ(box.x, 2.0f);  // during the delay, already at the from value
    // The clock stands at 1.0, half a second past the delay: half way from 2 to 8 is 5.
    Run(0.75f);
    EXPECT_FLOAT_EQ(box.x, 5.0f);
    Run(0.5f);
    EXPECT_EQ(box.x, 8.0f);
    EXPECT_FALSE(runner.IsActive(h));
}

TEST_F(TweenTest, AnglesTurnTheShortWayUnlessRelativeAndVectorsAndColoursBlend) {
    box.angle = 350;
    auto getA = [this] { return box.angle; };
    auto setA = [this](float v) { box.angle = v; };
    // From 350 to 10 the short way is +20 degrees, so the midpoint is 360. The last step writes
    // the requested 10 and not 370.
    runner.To(box.life, &box, getA, setA, Degrees{10}, 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(box.angle, 360.0f);
    Run(0.5f);
    EXPECT_EQ(box.angle, 10.0f);

    // A relative turn keeps its full size: 10 + 360 passes 190 and ends at 370, where the short
    // way would not move at all.
    runner.By(box.life, &box, getA, setA, Degrees{360}, 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(box.angle, 190.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(box.angle, 370.0f);

    box.p = {1, 1};
    Color c{0, 0, 0, 1};
    runner.By(
        box.life, &box, [this] { return box.p; }, [this](Vec2 v) { box.p = v; }, Vec2{2, -4}, 1);
    runner.To(
        box.life, &box, [&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1);
    Run(0.5f);
    EXPECT_EQ(box.p, (Vec2{2, -1}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
    Run(0.5f);
    EXPECT_EQ(box.p, (Vec2{3, -3}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, TheRunnerDefaultEaseAppliesToNewTweens) {
    runner.SetDefaultEase(Ease::InQuad);
    MoveX(box, 8, 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(box.x, 2.0f);
}

TEST_F(TweenTest, CompleteFiresOnceAndLeavesAnInertHandle) {
    int completes = 0;
    TweenHandle h = MoveX(box, 10, 2).OnComplete([&] { ++completes; });
    Run(0.5f);
    runner.Complete(h);
    EXPECT_EQ(box.x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(runner.IsActive(h));
    // The tween is already finished, so neither call may fire its callback again.
    runner.Complete(h);
    runner.Kill(h, true);
    Run(3);
    EXPECT_EQ(completes, 1);

    // Killing without completing leaves the value where it was and runs no callback.
    Box other;
    TweenHandle k = MoveX(other, 10, 2).OnComplete([&] { ++completes; });
    Run(1);
    runner.Kill(k);
    Run(3);
    EXPECT_EQ(other.x, 5.0f);
    EXPECT_EQ(completes, 1);

    // The recycled slot serves a new tween; the old handles must not reach it.
    TweenHandle fresh = MoveX(other, 0, 1);
    // Which of the two free slots is taken is left open. As the index can match an old handle's,
    // the index alone cannot tell two tweens apart.
    EXPECT_TRUE(fresh.index == h.index || fresh.index == k.index);
    runner.Kill(h);
    runner.Kill(k);
    runner.Pause(k);
    EXPECT_TRUE(runner.IsPlaying(fresh));
    EXPECT_FALSE(runner.IsActive(TweenHandle{}));
}

TEST_F(TweenTest, AnEndlessTweenCompletesAtTheEndOfItsLoop) {
    int completes = 0;
    TweenHandle h = MoveX(box, 10, 1).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completes; });
    // At 2.5 s the third pass is under way, so completing ends that pass at 3 * 10 = 30.
    Run(2.5f);
    runner.Complete(h);
    EXPECT_EQ(box.x, 30.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenWhoseOwnerDiedNeverTouchesItsTargetAndIsReclaimed) {
    int completes = 0;
    TweenHandle h = MoveX(box, 10, 1).OnComplete([&] { ++completes; });
    Run(0.5f);
    int gets = box.gets, sets = box.sets;
    box.life.reset();
    // The handle turns inactive as soon as the token is gone, before an update has run to reclaim
    // the tween.
    EXPECT_FALSE(runner.IsActive(h));
    runner.Complete(h);
    Run(2);
    EXPECT_EQ(box.gets, gets);
    EXPECT_EQ(box.sets, sets);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(runner.ActiveCount(), 0u);
    size_t pool = runner.PoolSize();
    Box other;
    TweenHandle reused = MoveX(other, 1, 1);
    // Same index and same pool size: the dead tween's slot was given back and the pool did not
    // have to grow.
    EXPECT_EQ(reused.index, h.index);
    EXPECT_EQ(runner.PoolSize(), pool);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetOptionallyCompletingThem) {
    Box a, b;
    int completes = 0;
    MoveX(a, 10, 2).OnComplete([&] { ++completes; });
    runner.To(
        a.life, &a, [&] { return a.p; }, [&](Vec2 v) { a.p = v; }, Vec2{4, 4}, 2);
    MoveX(b, 10, 2);
    Run(1);
    // Both tweens on a are counted and completed, though only the first has a callback.
    EXPECT_EQ(runner.KillTweensOf(&a, true), 2);
    EXPECT_EQ(a.x, 10.0f);
    EXPECT_EQ(a.p, (Vec2{4, 4}));
    EXPECT_EQ(completes, 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(b.x, 7.5f);
    EXPECT_EQ(runner.KillTweensOf(&b), 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(b.x, 7.5f);
    // A null target matches nothing, so it cannot act as a wildcard.
    EXPECT_EQ(runner.KillTweensOf(nullptr), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedGameTimeOnesFreeze) {
    Box ui;
    MoveX(box, 10, 1);
    TweenHandle real = MoveX(ui, 10, 1).SetUpdate(true);
    // The first argument is game time and the second real time. SetUpdate(true) makes a tween
    // follow the second, so ui moves while box stands still.
    for (int i = 0; i < 2; ++i) runner.Update(0.0f, 0.25f);  // time scale 0
    EXPECT_EQ(box.x, 0.0f);
    EXPECT_FLOAT_EQ(ui.x, 5.0f);
    for (int i = 0; i < 2; ++i) runner.Update(0.0f, 0.25f);
    EXPECT_EQ(ui.x, 10.0f);
    EXPECT_FALSE(runner.IsActive(real));
    runner.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(box.x, 5.0f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    TweenHandle h = MoveX(box, 10, 1);
    Run(0.25f);
    runner.Pause(h);
    EXPECT_FALSE(runner.IsPlaying(h));
    EXPECT_TRUE(runner.IsActive(h));
    Run(1);
    // The second spent paused is not made up later: the value holds at 2.5, and 0.25 s after Play
    // it is 5.
    EXPECT_FLOAT_EQ(box.x, 2.5f);
    runner.Play(h);
    Run(0.25f);
    EXPECT_FLOAT_EQ(box.x, 5.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheUpdate) {
    Box a, b, c;
    TweenHandle killed = MoveX(c, 10, 4);
    TweenHandle started;
    // The callback kills one tween, starts another and kills its own target's tweens while the
    // runner is going through its list, so the runner must cope with entries changing under it.
    MoveX(a, 1, 0.5f).OnComplete([&] {
        runner.Kill(killed);
        started = MoveX(b, 10, 1);
        // A callback that ends its own tween and others must not disturb the loop.
        runner.KillTweensOf(&a);
    });
    Run(0.5f);
    int cSets = c.sets;
    EXPECT_TRUE(runner.IsActive(started));
    EXPECT_FALSE(runner.IsActive(killed));
    EXPECT_EQ(b.x, 0.0f);  // made during the update: starts on the next one
    Run(0.5f);
    EXPECT_FLOAT_EQ(b.x, 5.0f);
    EXPECT_EQ(c.sets, cSets);

    // A step callback killing its own tween stops further events from it.
    int steps = 0;
    // Declared apart from its assignment because the callback captures it by reference and needs
    // the finished handle when it runs.
    TweenHandle looping;
    looping = MoveX(a, 5, 0.25f).SetLoops(8).OnStepComplete([&] {
        ++steps;
        runner.Kill(looping);
    });
    // One update of 1 s spans four passes of 0.25 s, so three more step events would follow if the
    // kill did not take effect at once.
    runner.Update(1.0f, 1.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(runner.IsActive(looping));
}
