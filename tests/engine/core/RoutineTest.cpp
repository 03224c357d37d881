/*
 * Checks when component coroutines start, wait, resume and end, plus delayed calls with Invoke and
 * actions queued from another thread. Waiter's routines append to its log, and the tests step the
 * engine by fixed 1/60 s frames, comparing the log shortly before and after a wait is due. A
 * routine runs up to its first wait inside StartRoutine; after that it advances as frames run.
 */
#include <gtest/gtest.h>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"

using namespace pk;

namespace {
struct Waiter : Component {
    std::vector<std::string> log;
    bool condition = false;
    Routine GameWait() {
        log.push_back("begin");
        co_await WaitSeconds(1.0f);
        log.push_back("game");
    }
    Routine RealWait() {
        co_await WaitRealSeconds(1.0f);
        log.push_back("real");
    }
    Routine Until() {
        co_await WaitUntil([this] { return condition; });
        log.push_back("until");
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    // The parent resumes only after Child has finished, which fixes the log order as child,
    // parent.
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
};

// Runs frames of 1/60 s until pred or the limit; returns the frames run.
int RunFrames(Engine& e, int n) {
    // There is no early exit: n frames run whatever the routines do.
    for (int i = 0; i < n; ++i) e.Frame(1.0f / 60);
    return n;
}
}  // namespace

TEST(Routines, RunToFirstWaitAtOnceAndResumeAfterTheirTime) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->GameWait());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    // 59 frames are 0.983 s, short of the 1 s wait; two more reach 1.017 s, which leaves some room
    // for rounding.
    RunFrames(e, 59);
    EXPECT_EQ(w->log.size(), 1u);
    RunFrames(e, 2);
    EXPECT_EQ(w->log.back(), "game");
}

TEST(Routines, GameTimeWaitsFreezeDuringAPauseRealTimeWaitsDoNot) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->GameWait());
    w->StartRoutine(w->RealWait());
    RunFrames(e, 30);
    // Half of the game-time wait is used up here. The next 60 frames bring real time to 1.5 s but
    // add no game time. After the pause, 29 frames bring game time to 0.983 s and 3 more to 1.033
    // s.
    e.clock().timeScale = 0;
    RunFrames(e, 60);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"}));
    e.clock().timeScale = 1;
    RunFrames(e, 29);
    EXPECT_EQ(w->log.size(), 2u);
    RunFrames(e, 3);
    EXPECT_EQ(w->log.back(), "game");
}

TEST(Routines, WaitUntilAndNestedRoutines) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Until());
    w->StartRoutine(w->Parent());
    RunFrames(e, 3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"child", "parent"}));
    w->condition = true;
    RunFrames(e, 1);
    EXPECT_EQ(w->log.back(), "until");
}

TEST(Routines, EndWithTheirObjectOrWhenStopped) {
    Engine e(PK_CONTENT_DIR);
    auto* go = e.CreateObject("W");
    auto* w = go->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->GameWait());
    w->StartRoutine(w->RealWait());
    EXPECT_EQ(e.routines().Count(), 2u);
    w->StopRoutine(h);
    EXPECT_FALSE(e.routines().IsRunning(h));
    EXPECT_EQ(e.routines().Count(), 1u);
    go->SetActive(false);  // deactivation ends them
    EXPECT_EQ(e.routines().Count(), 0u);
    go->SetActive(true);
    w->StartRoutine(w->GameWait());
    e.Destroy(go);
    RunFrames(e, 1);
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Routines, InvokeRunsOnceAfterTheDelay) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    int calls = 0;
    w->Invoke([&] { ++calls; }, 0.5f);
    // 29 frames are 0.483 s, under the delay; 69 are 1.15 s, more than twice it, so a repeating
    // call would be counted again.
    RunFrames(e, 29);
    EXPECT_EQ(calls, 0);
    RunFrames(e, 40);
    EXPECT_EQ(calls, 1);
}

TEST(Dispatcher, RunsActionsFromOtherThreadsOnTheNextFrame) {
    Engine e(PK_CONTENT_DIR);
    int ran = 0;
    std::thread t([&] { e.dispatcher().Enqueue([&] { ++ran; }); });
    // Joining first makes sure the action is queued; ran still being 0 then shows that it waits
    // for a frame instead of running on the other thread.
    t.join();
    EXPECT_EQ(ran, 0);
    e.Frame(1.0f / 60);
    EXPECT_EQ(ran, 1);
}
