/*
 * Checks what a routine may wait on, namely conditions, plain and atomic flags, and signals, and
 * what happens when the thing waited for is destroyed. The static_asserts fix at compile time
 * which callables CanWaitUntil accepts. At run time Waiter's routines log their wake-ups, and the
 * tests change a counter, flag or signal between frames and read the log after the next one. A
 * change made between frames has no effect until Frame is called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Signal.hpp"

using namespace pk;

namespace {
// What WaitUntil and WaitWhile take, checked the way they check it. Anything with a
// destructor of its own is refused: GCC 12 would run it twice on the co_await's temporary.
struct Fat {
    // Five pointers are 40 bytes on a 64-bit target. Fat declares no destructor, so the tooBig
    // lambda is refused for its size alone.
    void* p[5];
};
const std::string kText;
// Holding a pointer or reference to a string gives the lambda no destructor to run, unlike holding
// the string itself.
auto byPointer = [p = &kText] { return p->empty(); };
auto byReference = [&t = kText] { return t.empty(); };
auto byValues = [a = 1, b = 2.5, c = Vec2{1, 2}] { return a + b > c.x; };
auto withString = [s = std::string("hp")] { return s.empty(); };
auto withShared = [p = std::make_shared<int>(1)] { return *p > 0; };
// A std::function has a destructor, so it is refused both as a capture and when passed directly,
// although calling it returns bool.
auto withFunction = [f = std::function<bool()>()] { return f(); };
auto tooBig = [f = Fat{}] { return f.p[0] == nullptr; };
auto noAnswer = [] {};
static_assert(CanWaitUntil<decltype(byPointer)>);
static_assert(CanWaitUntil<decltype(byReference)>);
static_assert(CanWaitUntil<decltype(byValues)>);
static_assert(CanWaitUntil<bool (*)()>);
static_assert(!CanWaitUntil<decltype(withString)>);
static_assert(!CanWaitUntil<decltype(withShared)>);
static_assert(!CanWaitUntil<decltype(withFunction)>);
static_assert(!CanWaitUntil<std::function<bool()>>);
static_assert(!CanWaitUntil<Ref<GameObject>>);
static_assert(!CanWaitUntil<decltype(tooBig)>);
static_assert(!CanWaitUntil<decltype(noAnswer)>);

// The signal is a member, so destroying the component destroys it too, possibly while routines
// wait on it.
struct Door : Component {
    Signal opened;
};

struct Waiter : Component {
    std::vector<std::string> log;
    int counter = 0;
    bool flag = false;
    std::atomic<bool> threadFlag{false};
    // The factors multiply to 6, so the condition amounts to counter >= target, but only as long
    // as the captured copies survive from frame to frame. With target 3 it needs counter * 6 >=
    // 18.
    Routine CountTo(int target) {
        // Captures of plain values are kept by copy, as far as the buffer goes.
        co_await WaitUntil([this, target, a = 1, b = 2, c = 3] { return counter * a * b * c >= target * 6; });
        log.push_back("until " + std::to_string(target));
    }
    Routine While() {
        co_await WaitWhile([this] { return counter < 2; });
        log.push_back("while");
    }
    Routine Flag() {
        co_await WaitFlag(flag);
        log.push_back("flag");
    }
    Routine ThreadFlag() {
        co_await WaitFlag(threadFlag);
        log.push_back("thread");
    }
    Routine Listen(Door* door) {
        // Taken before the first wait: the signal's destruction also resumes this routine, and by
        // then door may point at a dead object, so alive has to be tested before door is touched.
        Ref<Door> alive(door);
        for (;;) {
            co_await door->opened;
            if (!alive) break;
            // Fires() also counts the fires from before this routine began to wait.
            log.push_back("opened " + std::to_string(door->opened.Fires()));
        }
        log.push_back("gone");
    }
};

void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Frame(1.0f / 60);
}
}  // namespace

TEST(RoutineWaits, ConditionsAreAskedOnceAFrameAndKeepTheirCapturedValues) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->CountTo(1));
    w->StartRoutine(w->CountTo(3));
    w->StartRoutine(w->While());
    w->StartRoutine(w->Flag());
    w->flag = true;  // already true: still resumes on the next tick, not at once
    EXPECT_TRUE(w->log.empty());
    Frames(e, 1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"flag"}));
    // Enough for CountTo(1) and While but not for CountTo(3). The two that resume do so in the
    // order they were started.
    w->counter = 2;
    Frames(e, 1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"flag", "until 1", "while"}));
    w->counter = 3;
    Frames(e, 1);
    EXPECT_EQ(w->log.back(), "until 3");
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(RoutineWaits, AFlagSetOnAnotherThreadEndsTheWait) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->ThreadFlag());
    std::thread([w] { w->threadFlag = true; }).join();
    Frames(e, 1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"thread"}));
}

TEST(RoutineWaits, ASignalResumesOnceAfterEachFrameItFiredInAndOnlyForFiresAfterTheWaitBegan) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    auto* door = e.CreateObject("Door")->AddComponent<Door>();
    door->opened.Fire();  // before anyone waits: not waited for
    w->StartRoutine(w->Listen(door));
    Frames(e, 2);
    EXPECT_TRUE(w->log.empty());
    door->opened.Fire();
    // Two fires before one frame give a single log entry; it reads 3 because the fire before the
    // wait is counted as well.
    door->opened.Fire();
    Frames(e, 1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"opened 3"}));
    Frames(e, 3);
    door->opened.Fire();
    Frames(e, 1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"opened 3", "opened 4"}));
}

TEST(RoutineWaits, ASignalDestroyedWhileWaitedForEndsTheWait) {
    Engine e(PK_CONTENT_DIR);
    auto* w = e.CreateObject("W")->AddComponent<Waiter>();
    GameObject* go = e.CreateObject("Door");
    auto* door = go->AddComponent<Door>();
    w->StartRoutine(w->Listen(door));
    w->StartRoutine(w->Listen(door));
    e.Destroy(go);
    // The object goes at the end of the first frame; the second gives both listeners time to wake
    // and log.
    Frames(e, 2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"gone", "gone"}));
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(RoutineWaits, ARoutineWaitingOnASignalEndsWithItsObjectAndLeavesNothingBehind) {
    Engine e(PK_CONTENT_DIR);
    auto* door = e.CreateObject("Door")->AddComponent<Door>();
    GameObject* go = e.CreateObject("W");
    auto* w = go->AddComponent<Waiter>();
    w->StartRoutine(w->Listen(door));
    e.Destroy(go);
    Frames(e, 1);
    EXPECT_EQ(e.routines().Count(), 0u);
    // The signal goes on firing and ending as if nobody had waited (the sanitizers would see
    // a stale registration being touched).
    door->opened.Fire();
    Frames(e, 1);
    e.Destroy(door->gameObject());
    Frames(e, 1);

    // Both going in the same frame, the signal first.
    GameObject* doorObject = e.CreateObject("Door2");
    door = doorObject->AddComponent<Door>();
    go = e.CreateObject("W2");
    w = go->AddComponent<Waiter>();
    w->StartRoutine(w->Listen(door));
    // Here the routine loses both its signal and its own object in one frame, and the count must
    // still come down to 0.
    e.Destroy(doorObject);
    e.Destroy(go);
    Frames(e, 2);
    EXPECT_EQ(e.routines().Count(), 0u);
}
