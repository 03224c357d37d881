/*
 * Checks how a coroutine waiting on a tween is let go: when the tween finishes, when it is killed
 * or loses its target, and when the routine itself ends first. Fly starts a move and awaits it;
 * the completion callback and the line after the await write to one log, so the log shows what
 * happened and in which order. Time advances through Frames, in steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/TweenWait.hpp"

using namespace pk;

namespace {
struct Mover : Component {
    std::vector<std::string>* log = nullptr;  // the test's, so it outlives the mover
    Routine Fly(Transform* t, float seconds) {
        // Copied to a local so that the callback holds the log and not the mover, which may be
        // destroyed while the tween is still running.
        std::vector<std::string>* to = log;
        Tween flight =
            DOMove(TweenSystem::Runner(), t, {10, 0}, seconds).OnComplete([to] { to->push_back("complete"); });
        co_await WaitTween(flight);
        log->push_back("landed");
    }
};

struct TweenWaitFixture : ::testing::Test {
    Engine e{PK_CONTENT_DIR};
    std::vector<std::string> log;
    Mover* mover = nullptr;
    Transform* rock = nullptr;
    void SetUp() override {
        e.AddSystem(std::make_unique<TweenSystem>());
        mover = e.CreateObject("Mover")->AddComponent<Mover>();
        mover->log = &log;
        rock = e.CreateObject("Rock")->transform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(1.0f / 60);
    }
};
}  // namespace

TEST_F(TweenWaitFixture, ResumesTheFrameAfterTheTweenFinishedItsOnCompleteFirst) {
    mover->StartRoutine(mover->Fly(rock, 0.5f));
    // 25 frames are about 0.42 s, short of the 0.5 s flight.
    Frames(25);
    EXPECT_TRUE(log.empty());
    // Tweens update after routines: the one that finishes lets its routine go a frame later.
    for (int i = 0; i < 10 && log.empty(); ++i) Frames(1);
    // The loop stops at the first entry, so this is still the frame in which the tween ended.
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "landed"}));
    EXPECT_EQ(rock->position(), (Vec2{10, 0}));
}

TEST_F(TweenWaitFixture, AKilledTweenOrOneWhoseTargetWentAwayEndsTheWait) {
    mover->StartRoutine(mover->Fly(rock, 5));
    Frames(2);
    EXPECT_EQ(DOKill(TweenSystem::Runner(), rock), 1);
    Frames(1);
    // A kill ends the wait without calling OnComplete, hence no "complete".
    EXPECT_EQ(log, (std::vector<std::string>{"landed"}));

    log.clear();
    mover->StartRoutine(mover->Fly(rock, 5));
    Frames(2);
    e.Destroy(rock->gameObject());
    Frames(1);  // destroyed at the end of this frame
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"landed"}));
}

TEST_F(TweenWaitFixture, ARoutineEndedWhileWaitingLeavesTheTweenToFinishAlone) {
    mover->StartRoutine(mover->Fly(rock, 0.5f));
    Frames(2);
    e.Destroy(mover->gameObject());
    // With the two frames before, 0.7 s: enough for the 0.5 s move to end without its routine.
    Frames(40);
    EXPECT_EQ(e.routines().Count(), 0u);
    EXPECT_EQ(rock->position(), (Vec2{10, 0}));
}
